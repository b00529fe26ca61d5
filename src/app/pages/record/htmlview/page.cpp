// A rule document: fetched once from the address the menu gave; the token goes with it only to
// the configured service origins (the HTTP layer drops it for any other).

#include "pages/record/htmlview/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "ui/core/ui.h"
#include "utils/html_taps.h"

namespace record_htmlview {

namespace {

using State = std::shared_ptr<HtmlViewState>;

constexpr kit::FailureTexts kFailed{.noReply = "数据请求失败了...",
                                    .refused = "数据请求失败了...",
                                    .notAnObject = "数据请求失败了...",
                                    .unreadable = "",
                                    .code = ""};

State _onLoaded(const State& state, const merit_replies::RuleDocument& document) {
    auto next = state->clone();
    next->html = document.content;
    next->heading = document.remark;
    next->date = document.createdAt;
    return next;
}

std::shared_ptr<HtmlViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<HtmlViewState>();
    if (const auto found = args.find("url"); found != args.end()) {
        if (const std::string* url = found->second.get<std::string>()) state->pageUrl = *url;
    }
    return state;
}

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

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<HtmlViewState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const std::shared_ptr<HtmlViewState> state = ctx.state();
    const auto reply = co_await ctx.whileOpen(kit::fetch<merit_replies::RuleDocumentReply>(
        VudoZavServices::getDataUrl(kit::tokenOf(state->userInfo), QString::fromStdString(state->pageUrl))));
    loading.hide();
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
    // A reply without a document map is not taken.
    if (reply->data) ctx.dispatch(HtmlViewActionCreator::onInit(*reply->data));
}

}  // namespace record_htmlview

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
