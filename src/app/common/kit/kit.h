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
//       // A choice reloads the list: "加载中..." until the reply, and the effect ends there, without
//       // a word, if the page closed or another type was chosen meanwhile (only that one is shown).
//       const auto news = co_await kit::fetchNewest<notices::NoticeList>(
//           ctx, kRequests, "加载中...", VudoZavServices::newsList(std::move(token), type, 20));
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
//                          (ui::LoadingScope: it hides only its own busy text, and the busy text
//                          ends when the page closes, while the effect may still wait), showError
//                          (with a ui::MessageLook where a Part names a message's time or a dark
//                          mask), open / replaceWith (routes); the view service's opener (a tap
//                          that opens a route). fw::openRoute under both.
//                          showLoadingForNewest (ui::NewestLoadingScope) and whileNewest: the
//                          newest request of a kind wins, for quick taps whose replies can cross
//                          (a level strip); newestMark for work that adds to what the newest
//                          request brought (a load-more) and ends once another starts.
//                          Messages close after their time or at a tap, which reaches nothing
//                          beneath them.
// - common/kit/outcome.h   kit::fetch<R>, kit::Outcome<R>, kit::Failure, kit::FailureTexts (with:
//                          the same table but one text), kit::tokenOf. kit::Code: whether the
//                          body's "code" decides, strictly (must200: only 200 is done) or
//                          leniently (absentOr200: a body without one is done too).
// - common/kit/load_failures.h  the usual texts: kServiceFailed, kUnreadable; the tables
//                          kListLoadFailed, kServiceLoadFailed and callFailures(text) for a page's
//                          own text of a failed call; silentlyUnreadable(text) where a body of the
//                          wrong shape ends the load without a word.
// - common/kit/load.h      kit::load<R> (a call under the loading overlay, its failure's text shown),
//                          kit::readRows (rows read from a reply, "数据解析异常" when they cannot be)
//                          and kit::loadRows (both): the loads two pages share are built on them.
//                          kit::fetchNewest<R> / kit::loadNewest<R>: the same for a load that a
//                          choice starts (a tab, a board, a level, a line): one line per page, and
//                          only the reply for the choice made last reaches the page; an older one
//                          neither replaces the list, nor shows its failure, nor ends the newer
//                          request's busy text.
// - common/kit/route_args.h  kit::argument<T> / kit::argumentOr<T>: a route argument by type (absent,
//                          empty, another type or out of range: none); kit::argumentsOf: a JSON
//                          reply as the argument map of the page opened next.
// - common/kit/info.h      kit::showInfoUntilShown (a message, then go on, also when another
//                          overlay took its place); kit::closeWhenShown (a message, then the page
//                          closes with its result: a page's messages end with it, so this is how a
//                          page says something before it closes itself).
// - common/kit/stored_user.h  the stored sign-in record: read, write, remove; kit::publishUser (the
//                          app-wide user); kit::renewStoredUser (a refreshed token: published,
//                          preferences rewritten, written and read back).
// - common/kit/console.h   console lines: categories per area, printLine, errorText.
// - utils/browser.h        app::openInBrowser: the one way a page opens an address in the browser.
// - utils/content_view.h   contentView: a post, reply, report or response as the HTML renderer
//                          shows it, on every page that shows one (the grades dialog among them):
//                          other writers' HTML as it comes, anything else as typed text with
//                          only the editors' tags, links, pictures and line ends read; a '<' that
//                          opens none of those is text, and strike-through is drawn
//                          (platform/richtext/content_html.h).
// - common/style/app_style.h  the shared colours and sizes (the system bars' colours among them).

#include "common/kit/console.h"
#include "common/kit/load_failures.h"
#include "common/kit/outcome.h"
#include "common/kit/route_args.h"
#include "common/kit/stored_user.h"
#include "framework/handlers.h"
#include "framework/page.h"
#include "ui/core/screen.h"
