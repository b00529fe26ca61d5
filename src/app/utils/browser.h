#pragma once

// Addresses the pages open in the system's browser. Only web addresses go there: an address from a
// reply or a setting that is not http(s) with a host is dropped with a console line. A web page's
// link of another scheme goes to whatever handler the launcher says it has for it.

#include "shared/web/web_address.h"

#include <QCoro/QCoroTask>

#include <string>

namespace app {

// Whether `url` is an https address with a host: the only addresses downloads leave for.
bool isDownloadAddress(const std::string& url);

// How openInBrowser treats an address.
struct BrowserOpening {
    // How the address is judged: trimmed for addresses from replies and settings, tolerant for the
    // links of a web page.
    AddressReading reading = AddressReading::trimmed;
    // For a web view's links of schemes it does not load (mailto: to the mail program): the
    // launcher is asked first and alone decides; the address opens only when it said it can.
    bool askFirst = false;
};

// Opens `url` in the browser through the URL launcher; unless `opening` says otherwise, without
// asking first whether it can. What the launcher answers when it opens is not reported.
QCoro::Task<> openInBrowser(std::string url, BrowserOpening opening = {});

}  // namespace app
