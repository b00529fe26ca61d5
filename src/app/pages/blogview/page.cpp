/*
 * Sets up the embedded web page: initState puts the route's arguments over the defaults, and
 * buildView shows the result. The only action changes nothing, so the page has no logic of its own
 * after opening.
 */
#include "pages/blogview/page.h"

#include "pages/blogview/action.h"
#include "pages/webview/web_page.h"

#include "common/kit/route_args.h"
#include "platform/settings/settings.h"

BlogViewState::BlogViewState()
    : link(platform::settings().searchEngineUrl.toStdString()),
      webViewKey(webview::newWebViewKey()),
      options(webview::webViewOptions()) {}

// The constructor has already made a fresh key and options; only the three texts are carried over.
std::shared_ptr<BlogViewState> BlogViewState::clone() const {
    auto next = std::make_shared<BlogViewState>();
    next->link = link;
    next->content = content;
    next->title = title;
    return next;
}

namespace blogview {
std::shared_ptr<BlogViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<BlogViewState>();
    state->content = kit::argument<std::string>(args, "content");
    // Overwrites the default address even when the argument is absent, leaving the link empty.
    state->link = kit::argument<std::string>(args, "link");
    state->title = kit::argument<std::string>(args, "title");
    return state;
}

}  // namespace blogview

BlogViewPage::BlogViewPage()
    : Page({
          .initState = &blogview::initState,
          .effect = {{BlogViewAction::action, &fw::noEffect<BlogViewState>}},
          .reducer = {{BlogViewAction::action, &fw::clonedState<BlogViewState>}},
          .view = &blogview::buildView,
          .typeName = "BlogViewPage",
      }) {}
