/*
 * Copies Qt's argument list into UTF-16 strings; the QCoreApplication must exist first, or the
 * list is empty.
 */
#include "host/qt/qt_process.h"

#include <QCoreApplication>
#include <QStringList>

namespace host {

std::optional<std::vector<std::u16string>> QtProcess::commandLine() {
    std::vector<std::u16string> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdU16String());
    return arguments;
}

}  // namespace host
