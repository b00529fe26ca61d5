#include "pages/blogview/page.h"

#include "pages/blogview/action.h"
#include "pages/webview/web_page.h"

#include "platform/settings/settings.h"

BlogViewState::BlogViewState()
    : link(platform::settings().searchEngineUrl.toStdString()),
      webViewKey(webview::newWebViewKey()),
      options(webview::webViewOptions()) {}

std::shared_ptr<BlogViewState> BlogViewState::clone() const {
    auto next = std::make_shared<BlogViewState>();
    next->link = link;
    next->content = content;
    next->title = title;
    return next;
}

namespace blogview {
namespace {

std::optional<std::string> textArgument(const ui::Args& args, const char* name) {
    const auto found = args.find(name);
    if (found == args.end()) return std::nullopt;
    const std::string* text = found->second.get<std::string>();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

std::shared_ptr<BlogViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<BlogViewState>();
    state->content = textArgument(args, "content");
    state->link = textArgument(args, "link");
    state->title = textArgument(args, "title");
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
