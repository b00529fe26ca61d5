#pragma once

// Addresses the pages open in the system's browser. Only web addresses go there: an address from a
// reply or a setting that is not http(s) with a host is dropped with a console line.

#include "shared/web/web_address.h"

#include <QCoro/QCoroTask>

#include <string>

namespace app {

// Whether `url` is an https address with a host: the only addresses downloads leave for.
bool isDownloadAddress(const std::string& url);

// Opens `url` in the browser through the URL launcher, without asking first whether it can; what
// the launcher answers is not reported. `reading` is how the address is judged: trimmed for
// addresses from replies and settings, tolerant for the links of a web page.
QCoro::Task<> openInBrowser(std::string url, AddressReading reading = AddressReading::trimmed);

}  // namespace app
