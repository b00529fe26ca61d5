/*
 * Turns the outcomes the effects dispatch into new page states and ends the list's load indicator.
 * Each handler returns a clone, but clones share the refresh and scroll controllers, so calls on
 * those act at once. `page`, `listBoard` and `search` describe the next load-more, and a loaded
 * page is appended only if it matches all three.
 */
#include "pages/discuss/main/action.h"
#include "pages/discuss/main/page.h"

#include "framework/handlers.h"
#include "utils/update_time.h"

namespace discuss_main {

namespace {

using State = std::shared_ptr<DiscussIndexState>;

// A first page replaces the rows; with rows, the next load-more asks page 2 of what it asked.
State _onInit(const State& state, const FirstPage& first) {
    state->refreshController->finishLoad(true, false);
    state->scrollController->jumpTo(0);
    auto next = state->clone();
    next->list = first.rows;
    // An empty first page drops the search text, so the next board tap asks without it. The effect
    // sends loadOver afterwards, whose finishLoad(true, true) has to follow the finishLoad(true,
    // false) above.
    if (first.rows.empty()) {
        next->search.clear();
    } else {
        next->page = 2;
        next->listBoard = first.board;
        next->search = first.search;
    }
    return next;
}

State _onLoad(const State& state, const LoadedPage& loaded) {
    // Comes before the check below, so that a page that is then dropped still ends the indicator.
    state->refreshController->finishLoad(true, false);
    auto next = state->clone();
    // A page asked for before the list started over belongs to rows no longer shown.
    if (loaded.page != state->page || loaded.board != state->listBoard || loaded.search != state->search)
        return next;
    DiscussRows rows = state->list;
    rows.insert(rows.end(), loaded.rows.begin(), loaded.rows.end());
    next->list = std::move(rows);
    next->updateTime = updateTimeNow();
    // After page 2 is appended, the next load-more asks for page 3.
    next->page = state->page + 1;
    return next;
}

State _onLoadOver(const State& state) {
    state->refreshController->finishLoad(true, true);
    return state->clone();
}

State _onLoadFailed(const State& state) {
    state->refreshController->finishLoad(false, false);
    return state->clone();
}

// Arrives after init, and only if the tapped board had rows. A search leaves `type` alone, so a
// reload goes back to the last such board.
State _onSelect(const State& state, const int& board) {
    auto next = state->clone();
    next->type = board;
    next->page = 2;
    return next;
}

}  // namespace

fw::ReducerTable<DiscussIndexState> buildReducer() {
    return {
        {DiscussIndexAction::action, &fw::clonedState<DiscussIndexState>},
        fw::on(DiscussIndexActionCreator::init, &_onInit),
        fw::on(DiscussIndexActionCreator::load, &_onLoad),
        fw::on(DiscussIndexActionCreator::loadOver, &_onLoadOver),
        fw::on(DiscussIndexActionCreator::loadFailed, &_onLoadFailed),
        fw::on(DiscussIndexActionCreator::select, &_onSelect),
    };
}

}  // namespace discuss_main
