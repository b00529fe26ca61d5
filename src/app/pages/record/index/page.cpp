/*
 * Keeps the home page's two pieces of state, the book list and the menu links, and wires them to
 * their actions. The links start from the settings, so the menu has entries before any reply; the
 * load effect then sends books and links as two separate actions. Each reducer replaces its own
 * field on a clone and leaves the other alone.
 */
#include "pages/record/index/page.h"

#include "framework/handlers.h"
#include "platform/settings/settings.h"

namespace record_index {

namespace {

using State = std::shared_ptr<RecordIndexState>;

// An empty list is stored as set, so "no books" stays distinct from "not loaded yet".
State _onBooks(const State& state, const std::vector<merit_simple::Merits>& merits) {
    auto next = state->clone();
    next->merits = merits;
    return next;
}

// Replaces the whole menu; the starting links aren't merged in.
State _onInitLink(const State& state, const std::vector<RuleLink>& links) {
    auto next = state->clone();
    next->links = links;
    return next;
}

}  // namespace

std::shared_ptr<RecordIndexState> initState(const ui::Args&) {
    auto state = std::make_shared<RecordIndexState>();
    const platform::Settings& settings = platform::settings();
    state->links = {{"修行守则", settings.meritRuleUrl.toStdString()},
                    {"使用说明", settings.meritExplanationUrl.toStdString()}};
    return state;
}

}  // namespace record_index

// onClick has only an effect, so tapping a book leaves this page's state unchanged.
RecordIndexPage::RecordIndexPage()
    : Page({
          .initState = &record_index::initState,
          .effect = {{fw::Lifecycle::initState, &record_index::_onInit},
                     {RecordIndexAction::action, &fw::noEffect<RecordIndexState>},
                     {RecordIndexActionCreator::onClick, &record_index::_onClick}},
          .reducer = {{RecordIndexAction::action, &fw::clonedState<RecordIndexState>},
                      fw::on(RecordIndexActionCreator::onInit, &record_index::_onBooks),
                      fw::on(RecordIndexActionCreator::onInitLink, &record_index::_onInitLink)},
          .view = &record_index::buildView,
          .typeName = "RecordIndexPage",
      }) {}
