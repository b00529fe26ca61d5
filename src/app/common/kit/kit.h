#pragma once

// The page kit: the one road from a service call to the screen. A page includes this header.
//
// How a page reads. Actions are declared once, with their payload type; reducers take the payload
// typed; an effect shows the loading overlay through a scope, awaits a service operation whose reply
// arrives as a typed outcome, and maps the kinds of failure to its texts in one table:
//
//   // pages/wintabs/action.h
//   class WinTabsActionCreator {
//     public:
//       static constexpr fw::ActionOf<WinTabsAction::onUpdateMessage, int> onUpdateMessage{};
//       static constexpr fw::ActionOf<WinTabsAction::updateMessage, std::shared_ptr<NewsList>>
//       updateMessage{};
//   };
//
//   // common/notices/notice_feed.cpp (the reload both shells' effects await)
//   constexpr kit::FailureTexts kReloadFailed{.noReply = kFailed, .refused = kFailed, .notAnObject = kFailed};
//
//   QCoro::Task<std::optional<std::shared_ptr<NewsList>>> reload(fw::EffectContextBase ctx, QString token,
//                                                                int type) {
//       ui::LoadingScope loading = ctx.showLoading("加载中...");   // hidden on every way out
//       const auto news = co_await ctx.whileOpen(                  // ends here if the page closed
//           kit::fetch<notices::NoticeList>(VudoZavServices::newsList(std::move(token), type, 20)));
//       loading.hide();
//       if (news.failed(kit::Failure::unreadable)) co_return std::nullopt;
//       if (!news) {
//           ctx.showError(kReloadFailed[news.failure()]);
//           co_return std::make_shared<NewsList>();
//       }
//       co_return rowsOf(*news, Print::no);
//   }
//
//   // pages/wintabs/effect.cpp
//   QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<WinTabsState> ctx) {
//       const int type = WinTabsActionCreator::onUpdateMessage.payload(action);
//       const auto rows = co_await notice_feed::reload(ctx, QString::fromStdString(ctx.state()->token), type);
//       if (rows) ctx.dispatch(WinTabsActionCreator::updateMessage(*rows));
//   }
//
//   // pages/wintabs/reducer.cpp: {fw::on(WinTabsActionCreator::updateMessage, &_onMessages), ...}
//   // with State _onMessages(const State& state, const std::shared_ptr<NewsList>& list)
//
// What is where:
// - framework/action.h     fw::ActionOf: the action's creator and its typed payload.
// - framework/handlers.h   fw::on (typed reducer entries), fw::clonedState and fw::noEffect (the
//                          shared handlers of entries that only keep the state).
// - framework/component.h  the effect context: whileOpen / stopIfClosed (stop once the page has
//                          closed), inFlight (ignore a second press while one runs), showLoading
//                          (ui::LoadingScope), showError, open / replaceWith (routes); the view
//                          service's opener (a tap that opens a route). fw::openRoute under both.
// - common/kit/outcome.h   kit::fetch<R>, kit::Outcome<R>, kit::Failure, kit::FailureTexts, kit::Code
//                          (test the body's "code"), kit::tokenOf.
// - common/kit/stored_user.h  the stored sign-in record: read, write, remove.
// - common/kit/console.h   console lines: categories per area, printLine, errorText.

#include "common/kit/console.h"
#include "common/kit/outcome.h"
#include "common/kit/stored_user.h"
#include "framework/handlers.h"
#include "framework/page.h"
#include "ui/core/screen.h"
