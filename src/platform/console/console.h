#pragma once

// The console: every line the program prints goes through Qt's message handler, under a
// QLoggingCategory of its area ("college.<area>"). `install` puts one rule in front of whatever
// handler is in place, so no line ever shows a token, a password or an Authorization value, and
// the lines of the category "college.console" (lines printed exactly as given, such as a page's
// lifecycle events) reach the console without a category prefix.

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

Q_DECLARE_LOGGING_CATEGORY(lcConsole)

namespace platform::console {

// The one masking rule: the value after "Bearer", after an Authorization header name, and of the
// JSON members, form fields and query values named like a token or a password becomes "***".
QString masked(const QString& line);

// Puts the rule in front of the message handler installed now (Qt's own by default). Installing it
// again does nothing; `uninstall` restores the handler it found.
void install();
void uninstall();

}  // namespace platform::console
