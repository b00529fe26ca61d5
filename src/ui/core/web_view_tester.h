#pragma once

// The web view of a page under the headless tester. Nothing is loaded; the fake keeps a history as
// a real view does and puts every navigation through the same rule (platform/webview/navigation.h)
// and the element's callback, so a test sees what the page lets through and where the view ends up.
//
//   ui::test::FakeWebView web(t);
//   web.create();                                   // the view reports its creation
//   EXPECT_FALSE(web.navigate("mailto:office@college.example"));
//   t.tap(ui::test::byIcon(ui::icons::arrowBack));  // the page's back button

#include "ui/core/tester.h"
#include "ui/core/web_view.h"

#include <memory>
#include <string>
#include <vector>

namespace ui::test {

class FakeWebView {
  public:
    // The one web view element that `finder` matches on the tester's screen; it is looked up again
    // at every call, so the newest build's callbacks are the ones that run.
    explicit FakeWebView(Tester& tester, Finder finder = byKind(kinds::webView));
    ~FakeWebView();

    // What the renderer does once the element is shown: loads its initial address and hands the
    // element's onCreated this view's controller.
    void create();
    // A navigation started in the page (a click on a link); true when the view now shows `url`.
    bool navigate(const std::string& url, bool mainFrame = true);
    // The page writes `message` to its console.
    void consoleMessage(const std::string& message);

    // The address shown ("" before the first page).
    std::string url() const;
    // Every address the view loaded, in order (a reload loads the same address again).
    const std::vector<std::string>& loads() const;
    // Each top-level address put to the element's navigation callback, in order.
    const std::vector<std::string>& asked() const;
    const WebViewProps& props() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace ui::test
