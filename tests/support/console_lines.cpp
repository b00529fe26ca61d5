/*
 * Collects Qt log messages into the innermost live object. Qt's message handler is a plain
 * function with no object argument, so it finds its target through `current`. Constructors and
 * destructors link and unlink through `outer_`, so nested objects must end in reverse order of
 * creation.
 */
#include "console_lines.h"

#include "platform/console/console.h"

namespace testing_support {

namespace {
ConsoleLines* current = nullptr;
}

ConsoleLines::ConsoleLines() : outer_(current) {
    current = this;
    // Below the rule: the rule forwards each masked line to the capture.
    platform::console::uninstall();
    previous_ = qInstallMessageHandler(&ConsoleLines::capture);
    platform::console::install();
}

ConsoleLines::~ConsoleLines() {
    platform::console::uninstall();
    qInstallMessageHandler(previous_);
    current = outer_;
    // An enclosing object expects the rule above its own capture, so it goes back on; after the
    // outermost one it stays off.
    if (current) platform::console::install();
}

void ConsoleLines::capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (!current) return;
    current->lines_.push_back({context.category ? context.category : "", message.toStdString()});
}

std::string ConsoleLines::printed() const {
    std::string out;
    for (const Line& line : lines_) {
        if (line.category == "default") out += line.text + "\n";
    }
    return out;
}

QStringList ConsoleLines::texts(const std::string& categoryPrefix) const {
    QStringList out;
    for (const Line& line : lines_) {
        if (line.category.starts_with(categoryPrefix)) out << QString::fromStdString(line.text);
    }
    return out;
}

std::string ConsoleLines::all() const {
    std::string out;
    for (const Line& line : lines_) out += line.text + "\n";
    return out;
}

}  // namespace testing_support
