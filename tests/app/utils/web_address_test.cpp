// Which addresses each caller lets through: the article lists (pictures and links read from a
// blog's HTML), the browser (the web, update and download pages) and the handout downloads.

#include "utils/browser.h"
#include "shared/web/web_address.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddresses, EachCallerAcceptsItsOwnSet) {
    const struct Case {
        const char* address;
        bool articleList;  // tolerant of what a browser would encode
        bool browser;      // strict, blanks around it dropped
        bool download;     // strict, https only
    } cases[] = {
        {"https://a.example/x", true, true, true},
        {"http://a.example/x", true, true, false},
        {"HTTPS://A.example/", true, true, true},
        {"HtTp://a.example", true, true, false},
        {"https://a.example:8443/x?q=1#f", true, true, true},
        {"http://[::1]:8080/", true, true, false},
        {"http://127.0.0.1:8765/fine/blog/wp-content/uploads/2026/12/冬日-300x300.png", true, true, false},
        {"https://a.example/资料.pdf", true, true, true},
        {"https://例え.jp/", true, true, true},
        {"https://a.example/%20", true, true, true},
        {"https://user:pw@a.example/", true, true, true},
        // Blanks around the address.
        {" https://a.example/x ", false, true, false},
        {"\thttps://a.example\n", false, true, false},
        // Characters an address may not hold as written.
        {"https://a.example/a b.pdf", true, false, false},
        {"https://a.example/%zz", true, false, false},
        {"https://a.example/x<y>", true, false, false},
        {"https://a.example/\"q\"", true, false, false},
        {"https://a.example/x\\y", true, false, false},
        {"https://a.example/{}", true, false, false},
        // Never a web address.
        {"https://a b.example/", false, false, false},
        {"https://", false, false, false},
        {"https:///x", false, false, false},
        {"http:blog", false, false, false},
        {"//blog.example/?p=1", false, false, false},
        {"/relative/path", false, false, false},
        {"a.example/x", false, false, false},
        {"ftp://a.example/x", false, false, false},
        {"mailto:a@b.c", false, false, false},
        {"javascript:alert(1)", false, false, false},
        {"file:///etc/passwd", false, false, false},
        {"data:image/png;base64,AAAA", false, false, false},
        {"", false, false, false},
        {"  ", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWebAddress(c.address, AddressReading::tolerant), c.articleList) << c.address;
        EXPECT_EQ(isWebAddress(c.address, AddressReading::trimmed), c.browser) << c.address;
        EXPECT_EQ(app::isDownloadAddress(c.address), c.download) << c.address;
    }
}

}  // namespace
