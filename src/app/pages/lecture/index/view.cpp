/*
 * Builds the lecture index page: an app bar titled after the state's type, a search row, and below
 * it the list whose rows come from the view service. The search text stays in the state's
 * controller; the dispatched search action carries no payload, so its handler has to get the text
 * elsewhere.
 */
#include "pages/lecture/index/action.h"
#include "pages/lecture/index/page.h"

#include "ui/core/ui.h"
#include "utils/catalogue_paths.h"

namespace lecture_index {

namespace {

// Submitting from the keyboard does not search: it only requests focus on searchFocus, and the
// button alone dispatches. The callbacks copy the focus handle and the dispatch, because they run
// long after this call's reference parameters have ended.
ui::Element searchRow(const LectureState& state, const fw::Dispatch& dispatch) {
    return ui::Padding(
        {.left = 16, .top = 8, .right = 16, .bottom = 8},
        ui::Row(
            {
                ui::Expanded(ui::TextField({
                    .key = "searchField",
                    .controller = state.searchController,
                    .hint = "输入搜索关键字",
                    .leadingIcon = ui::icons::search,
                    .autocorrect = false,
                    .keyboard = ui::KeyboardType::text,
                    .onSubmitted = [focus = state.searchFocus](const std::string&) { focus->requestFocus(); },
                })),
                ui::TextButton({
                    .key = "search",
                    .child = ui::Text("搜索"),
                    .onPressed = [dispatch] { dispatch(LectureActionCreator::onSearch()); },
                }),
            },
            {.spacing = 8}));
}

}  // namespace

ui::Element buildView(const LectureState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text(std::string(app::catalogue::hallTitle(state.type)))}),
        .body = ui::Column(
            {
                searchRow(state, dispatch),
                ui::Expanded(ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "hallGroups"})),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace lecture_index
