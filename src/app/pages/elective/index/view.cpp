/*
 * Draws the selection page: a save icon in the bar and one scrolling list. The list starts with
 * the button to the courses already chosen, followed by the rows from the view service. The save
 * icon only dispatches done; gathering and sending the ticks is left to the effect.
 */
#include "pages/elective/index/action.h"
#include "pages/elective/index/page.h"

#include "global_store/store.h"
#include "ui/core/ui.h"

namespace elective {

ui::Element buildView(const ElectiveState&, const fw::Dispatch& dispatch, fw::ViewService& service) {
    const bool dark = GlobalStore::themeData().dark;
    // The button scrolls with the rows: it is the list's first row.
    ui::Element chosen = ui::Align(
        ui::Alignment::centerLeft,
        ui::Padding({.left = 8, .top = 4}, ui::TextButton({
                                               .key = "chosen",
                                               .child = ui::Text("已选课程"),
                                               .onPressed = service.opener("diselective_index_page"),
                                           })));
    const int rows = service.itemCount();
    // Index 0 is the button, so course indexes shift by one: with 3 courses the list has 4 rows,
    // and index 3 builds course 2.
    ui::RowBuilder row = [chosen, item = service.itemBuilder()](int index) {
        return index == 0 ? chosen : item(index - 1);
    };
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("可选课程"),
            .actions = {ui::IconButton({
                .key = "save",
                .icon = ui::icons::save,
                .onPressed = [dispatch] { dispatch(ElectiveActionCreator::done()); },
                .color = dark ? ui::colors::white : ui::colors::black,
            })},
        }),
        .body = ui::ListView(rows + 1, std::move(row), {.key = "electives"}),
    });
}

}  // namespace elective
