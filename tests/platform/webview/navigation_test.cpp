#include "platform/webview/navigation.h"

#include <gtest/gtest.h>

namespace {

using platform::webview::Destination;
using platform::webview::destinationOf;

TEST(WebViewNavigation, KeepsWebPagesInTheViewAndNothingElse) {
    struct Case {
        const char* url;
        Destination top;    // as the page's own address
        Destination frame;  // inside a frame of the page
    };
    const Case cases[] = {
        {"https://college.example/site/search?q=%E7%BB%8F", Destination::view, Destination::view},
        {"http://127.0.0.1:8765/site/webSearch", Destination::view, Destination::view},
        {"HTTPS://College.Example/", Destination::view, Destination::view},
        {"about:blank", Destination::view, Destination::view},
        {"about:srcdoc", Destination::refused, Destination::view},
        {"about:config", Destination::refused, Destination::refused},
        {"data:text/html,%3Cb%3Ehi%3C%2Fb%3E", Destination::refused, Destination::view},
        {"file:///etc/passwd", Destination::refused, Destination::refused},
        {"FILE:///home/user/.ssh/id_rsa", Destination::refused, Destination::refused},
        {"javascript:alert(document.cookie)", Destination::refused, Destination::refused},
        {"mailto:office@college.example", Destination::outside, Destination::refused},
        {"tel:+861012345678", Destination::outside, Destination::refused},
        {"chrome://settings", Destination::outside, Destination::refused},
        {"intent://scan/#Intent;scheme=zxing;end", Destination::outside, Destination::refused},
        {"http:///no-host", Destination::refused, Destination::refused},
        {"https://exa mple.org/", Destination::refused, Destination::refused},
        {"/relative/path", Destination::refused, Destination::refused},
        {"", Destination::refused, Destination::refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(destinationOf(c.url, true), c.top);
        EXPECT_EQ(destinationOf(c.url, false), c.frame);
    }
}

}  // namespace
