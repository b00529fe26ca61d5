#pragma once

// The notices of the two navigation shells: both hold the list their messages pane shows with the
// pane's type toggle, build its rows from the notices reply the same way, and reload it for the
// type the pane asks for.

#include "common/kit/load_failures.h"
#include "framework/component.h"
#include "models/home/notices.h"
#include "pages/message/state.h"
#include "ui/core/controllers.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// A shell state's part that feeds the messages pane.
struct NoticeFeed {
    std::shared_ptr<NewsList> newsList;  // none until the start-up has loaded the notices
    // The pane's type toggle; kept here because the pane's state is recomputed on every change of the
    // shell's.
    std::shared_ptr<ui::SelectionController> noticeType = ui::SelectionController::create(0, 3);
};

namespace notice_feed {

// The text of the one row shown when the notices cannot be had at start, and of a failed reload.
inline constexpr const char* kFailed = kit::kServiceFailed;

enum class Print { no, eachNotice };

// The rows of a notices reply, in its order; with `eachNotice`, each notice goes to the console as
// it came. Throws models::JsonTypeError when the reply holds no list.
std::shared_ptr<NewsList> rowsOf(const notices::NoticeList& reply, Print print);
// The one row shown when the notices cannot be had at start.
std::shared_ptr<NewsList> errorList();

// The messages pane's state over the shell's notices.
std::shared_ptr<MessageState> messagesPane(const NoticeFeed& feed);

// The shell's notice requests, of which only the newest is shown: the list of the type chosen last.
// The start-up's first notices are the first type's, and stand only while no type was chosen since
// the shell began (fw::EffectContext::newestMark).
inline constexpr const char* kRequests = "notices";

// The notices of `type` asked with `token`, under the "加载中..." overlay: the rows, an empty list
// after a failed request (whose message has been shown), or none for a reply of the wrong shape,
// which leaves the pane with the notices it has. When another type is chosen before the reply
// came, the effect ends at the reply without a word (fw::Superseded).
QCoro::Task<std::optional<std::shared_ptr<NewsList>>> reload(fw::EffectContextBase ctx, QString token,
                                                             int type);

// The shell's reducer of a new list.
template <class State>
std::shared_ptr<State> withNotices(const std::shared_ptr<State>& state,
                                   const std::shared_ptr<NewsList>& list) {
    auto next = state->clone();
    next->newsList = list;
    return next;
}

}  // namespace notice_feed
