/*
 * Draws the course list page: an app bar with the media line menu, and a list whose length and
 * items come from the view service. Picking a line only dispatches its id; the view itself changes
 * nothing.
 */
#include "pages/lesson/index/action.h"
#include "pages/lesson/index/page.h"

#include "ui/core/ui.h"

namespace lesson_index {

namespace {

// The media lines; nothing opens before they have loaded.
ui::Element _buildLineMenu(const LessonIndexState& state, const fw::Dispatch& dispatch) {
    std::vector<ui::Choice> entries;
    if (state.hosts) {
        // A line without an id is entered as 0 and one without a host gets an empty label, so each
        // line still has an entry.
        for (const curriculas::Hosts& line : *state.hosts)
            entries.push_back({ui::Value(line.id.value_or(0)), line.host.value_or("")});
    }
    return ui::PopupMenuButton({
        .key = "lines",
        .entries = std::move(entries),
        .onSelected =
            [dispatch](const ui::Value& id) {
                // A selection that does not hold a 64-bit integer dispatches nothing.
                if (const auto* line = id.get<std::int64_t>())
                    dispatch(LessonIndexActionCreator::onChangeLine(static_cast<int>(*line)));
            },
    });
}

}  // namespace

ui::Element buildView(const LessonIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("线上课程"),
            .actions = {_buildLineMenu(state, dispatch)},
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "lessons"}),
    });
}

}  // namespace lesson_index
