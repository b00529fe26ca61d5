#pragma once

// The module's console lines. Each area logs under a QLoggingCategory of its own, named
// "college.app.<area>" and declared where it is used:
//
//   Q_LOGGING_CATEGORY(lcMine, "college.app.mine")
//   qCInfo(lcMine) << "the stored user record was removed";
//   qCWarning(lcMine).noquote() << "signing out failed:" << kit::errorText(std::current_exception());
//
// Every line passes the console's one masking rule (platform/console/console.h), which the module
// installs at its entry point. Lines that are specified word for word (the pages' lifecycle events,
// a notice as it arrived) are printed with `printLine`, exactly as given.

#include <QString>

#include <exception>
#include <string>

namespace kit {

// Prints `line` on the console as it stands (masked like every line), without a category.
void printLine(const std::string& line);

// What a console line says of a caught error: the gateway's own text for a failed request, the key
// path of an unreadable record, and never a raw text that may quote a reply.
QString errorText(std::exception_ptr error);

}  // namespace kit
