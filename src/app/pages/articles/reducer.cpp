#include "framework/handlers.h"
#include "pages/articles/action.h"
#include "pages/articles/page.h"
#include "utils/update_time.h"

namespace articles {

namespace {

using State = std::shared_ptr<ArticleListState>;

// The first page replaces what was shown: the paging starts over from it.
State _onInit(const State& state, const Rows& rows) {
    auto next = state->clone();
    next->list = rows;
    next->updateTime = updateTimeNow();
    next->page = 1;
    // A short first page is all there is; a full one lets loading go on. A load still running
    // (a pull past the end during the opening load) ends by itself.
    if (!next->refreshController->isLoading())
        next->refreshController->finishLoad(true, rows.size() < static_cast<std::size_t>(kPageSize));
    return next;
}

State _onLoadPage(const State& state, const LoadedPage& loaded) {
    auto next = state->clone();
    // A page asked for before the list started over is not the one after the last shown now.
    if (loaded.page != state->page + 1) {
        next->refreshController->finishLoad(true, false);
        return next;
    }
    if (!loaded.rows.empty()) {
        next->list.insert(next->list.end(), loaded.rows.begin(), loaded.rows.end());
        next->updateTime = updateTimeNow();
        next->page = loaded.page;
    }
    // A short page, or none, is the end of the blog.
    next->refreshController->finishLoad(true, loaded.rows.size() < static_cast<std::size_t>(kPageSize));
    return next;
}

State _onLoadOver(const State& state) {
    state->refreshController->finishLoad(false, false);
    return state->clone();
}

State _onFreshOver(const State& state) {
    state->refreshController->finishRefresh(true);
    return state->clone();
}

}  // namespace

fw::ReducerTable<ArticleListState> buildReducer() {
    return {
        {ArticleAction::action, &fw::clonedState<ArticleListState>},
        fw::on(ArticleActionCreator::onInit, &_onInit),
        fw::on(ArticleActionCreator::loadPage, &_onLoadPage),
        fw::on(ArticleActionCreator::loadOver, &_onLoadOver),
        fw::on(ArticleActionCreator::freshOver, &_onFreshOver),
    };
}

}  // namespace articles
