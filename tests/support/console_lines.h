#pragma once

// The console lines printed while it lives, as the console shows them: behind the console's masking
// rule, which it installs on top of its own capture (and removes again at its end).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>
#include <vector>

namespace testing_support {

class ConsoleLines {
  public:
    struct Line {
        std::string category;  // "default" for a line printed as given
        std::string text;
    };

    ConsoleLines();
    ~ConsoleLines();
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // The lines printed as given (without a category), each followed by "\n".
    std::string printed() const;
    // Every line, each followed by "\n".
    std::string all() const;
    bool contains(const std::string& part) const { return all().find(part) != std::string::npos; }
    // The texts of the lines whose category starts with `categoryPrefix` (the program's own areas
    // by default, not the toolkit's).
    QStringList texts(const std::string& categoryPrefix = "college.") const;
    void clear() { lines_.clear(); }

  private:
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message);
    std::vector<Line> lines_;
    QtMessageHandler previous_ = nullptr;
    ConsoleLines* outer_ = nullptr;
};

}  // namespace testing_support
