#pragma once

// Addresses the pages open in the system's browser. Only web addresses go there: an address from a
// reply or a setting that is not http(s) with a host is dropped with a console line.

#include <QCoro/QCoroTask>

#include <string>

namespace app {

// Whether `url` is an http or https address with a host.
bool isWebAddress(const std::string& url);

// Opens `url` in the browser through the URL launcher, without asking first whether it can; what
// the launcher answers is not reported.
QCoro::Task<> openInBrowser(std::string url);

}  // namespace app
