// A rule document: fetched once from the address the menu gave; the token goes with it only to
// the configured service origins (the HTTP layer drops it for any other).

#include "pages/record/htmlview/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "pages/record/record_calls.h"
#include "ui/core/ui.h"
#include "utils/html_taps.h"

namespace record_htmlview {

namespace {

using State = std::shared_ptr<HtmlViewState>;

// All three fields are replaced at once, so a part the document lacks also clears its old value.
State _onLoaded(const State& state, const merit_replies::RuleDocument& document) {
    auto next = state->clone();
    next->html = document.content;
    next->heading = document.remark;
    next->date = document.createdAt;
    return next;
}

// Without a "url" argument the address is empty, and the load is still attempted with it.
std::shared_ptr<HtmlViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<HtmlViewState>();
    state->pageUrl = kit::argumentOr<std::string>(args, "url", "");
    return state;
}

// The page is drawn before the load ends and also after it fails, so each absent part falls back
// to empty text. Heading and date come from the document itself, which is why the title bar is
// blank. Taps inside the HTML are handled by htmlContentTaps.
ui::Element buildView(const HtmlViewState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("")}),
        .body = ui::ScrollView({
            .key = "ruleDocument",
            .child = ui::Column(
                {
                    ui::Text(state.heading.value_or(""),
                             {.size = 16, .weight = ui::FontWeight::bold, .align = ui::TextAlign::center}),
                    ui::Text(state.date.value_or(""),
                             {.size = 12, .color = ui::colors::grey, .align = ui::TextAlign::center}),
                    ui::Html(state.html.value_or(""), htmlContentTaps(service)),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .padding = {.left = 16, .right = 16},
        }),
    });
}

}  // namespace

// Runs once, at the start of the page. The reply goes to the state through onInit; when the load
// gives nothing, the coroutine ends and heading, date and body stay empty.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<HtmlViewState> ctx) {
    const std::shared_ptr<HtmlViewState> state = ctx.state();
    const auto reply = co_await kit::load<merit_replies::RuleDocumentReply>(
        ctx, "加载中...",
        VudoZavServices::getDataUrl(kit::tokenOf(state->userInfo), QString::fromStdString(state->pageUrl)),
        record_calls::kLoadFailed);
    if (!reply) co_return;
    // A reply without a document map is not taken.
    if (reply->data) ctx.dispatch(HtmlViewActionCreator::onInit(*reply->data));
}

}  // namespace record_htmlview

// No adapter is wired, since the document is one block and not a list of rows. The only request
// hangs on the initState lifecycle, so nothing on this page triggers a second load.
HtmlViewPage::HtmlViewPage()
    : Page({
          .initState = &record_htmlview::initState,
          .effect = {{fw::Lifecycle::initState, &record_htmlview::_onInit},
                     {HtmlViewAction::action, &fw::noEffect<HtmlViewState>}},
          .reducer = {{HtmlViewAction::action, &fw::clonedState<HtmlViewState>},
                      fw::on(HtmlViewActionCreator::onInit, &record_htmlview::_onLoaded)},
          .view = &record_htmlview::buildView,
          .typeName = "HtmlViewPage",
      }) {}
