/*
 * Builds the forum's home: a search field and a menu in the app bar, the board strip, and the
 * refreshable list of cards the adapter supplies. Gestures become actions for the effects to load
 * from, while the menu opens its routes directly. The text, focus, selection, refresh and scroll
 * objects come from the state, so what they hold outlasts a rebuild of this tree.
 */
#include "pages/discuss/main/action.h"
#include "pages/discuss/main/page.h"

#include "pages/discuss/forum.h"
#include "ui/core/ui.h"

#include <QCoro/QCoroTask>

namespace discuss_main {

namespace {

const ui::IndicatorTexts kHeader{
    .pulling = "正在读取中...",
    .ready = "完成",
    .running = "正在读取中...",
    .succeeded = "加载完成",
    .failed = "失败了",
    .noMore = "没有了",
};

const ui::IndicatorTexts kFooter{
    .pulling = "正在读取中...",
    .ready = "加载完成.",
    .running = "加载中...",
    .succeeded = "加载完成",
    .failed = "加载失败了",
    .noMore = "或许没有了",
};

// Opens the post editor and reloads the first page when it closes, whatever it returns. A named
// coroutine: it owns what it needs across the wait.
QCoro::Task<> _openEditor(ui::Context& context, fw::Dispatch dispatch) {
    co_await fw::openRoute(context, "discuss_create_page");
    // After the wait only the coroutine's own copy of dispatch is used; `context` serves just to
    // open the route.
    dispatch(DiscussIndexActionCreator::onRefresh());
}

std::vector<std::string> boardLabels() {
    std::vector<std::string> labels;
    for (const forum::Board& board : forum::kBoards) labels.emplace_back(board.name);
    return labels;
}

// Submitting the text only moves the focus to the state's focus node. The request starts with the
// button, and the search effect reads the text from the controller at that moment. The submit
// callback holds its own shared pointer, so the node lives at least as long as the callback.
ui::Element searchBar(const DiscussIndexState& state, const fw::Dispatch& dispatch) {
    return ui::Row(
        {
            ui::Expanded(ui::TextField({
                .key = "search",
                .controller = state.searchController,
                .hint = "输入搜索关键字",
                .border = false,
                .autocorrect = false,
                .onSubmitted = [focus = state.focusNode](const std::string&) { focus->requestFocus(); },
            })),
            ui::IconButton({
                .key = "searchButton",
                .icon = ui::icons::search,
                .onPressed = [dispatch] { dispatch(DiscussIndexActionCreator::onSearch()); },
            }),
        },
        {.spacing = 4});
}

// The ids in state.menus decide the route: 1 opens the student's own posts, 2 the editor. A new
// entry needs its own branch in onSelected, since an id that matches neither does nothing.
ui::Element menu(const DiscussIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    std::vector<ui::Choice> entries;
    for (const DiscussMenu& entry : state.menus) entries.push_back({ui::Value(entry.id), entry.name});
    auto openMine = service.opener("discuss_mine_page");
    // The returned task is not awaited: a QCoro task runs on after its handle is dropped, so the
    // reload still follows when the editor closes.
    auto openEditor = service.withContext([dispatch](ui::Context& context) { _openEditor(context, dispatch); });
    return ui::PopupMenuButton({
        .key = "menu",
        .entries = std::move(entries),
        .onSelected =
            [openMine, openEditor](const ui::Value& chosen) {
                if (chosen == ui::Value(1)) openMine();
                if (chosen == ui::Value(2)) openEditor();
            },
    });
}

}  // namespace

// The strip counts from 0 and the boards from 1: a tap on the third label, index 2, asks for board
// 3. The labels come from forum::kBoards, so that table has to keep its boards in number order.
ui::Element buildView(const DiscussIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Until a load-more has brought rows, updateTime is empty and the label stands without a time.
    const std::string info = "上次更新:" + state.updateTime;
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = searchBar(state, dispatch),
            .actions = {menu(state, dispatch, service)},
        }),
        .body = ui::Column(
            {
                ui::ToggleTabs({
                    .key = "boards",
                    .labels = boardLabels(),
                    .controller = state.boardSelection,
                    .style = {.size = 14, .traditional = true},
                    .selectedStyle = {.size = 14, .weight = ui::FontWeight::bold, .traditional = true},
                    .onChanged = [dispatch](int i) { dispatch(DiscussIndexActionCreator::onSelect(i + 1)); },
                }),
                ui::Expanded(ui::RefreshList({
                    .key = "posts",
                    .count = service.itemCount(),
                    .builder = service.itemBuilder(),
                    .controller = state.refreshController,
                    .scrollController = state.scrollController,
                    .headerTexts = kHeader,
                    .footerTexts = kFooter,
                    .info = info,
                    // The pull-down's indicator ends at once; the reload shows its own overlay.
                    .onRefresh =
                        [dispatch, controller = state.refreshController] {
                            controller->finishRefresh();
                            dispatch(DiscussIndexActionCreator::onRefresh());
                        },
                    .onLoad = [dispatch] { dispatch(DiscussIndexActionCreator::onLoad()); },
                })),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace discuss_main
