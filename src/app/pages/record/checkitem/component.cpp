/*
 * Draws one check-item group and turns taps into actions that carry the group's key, which the
 * reducers compare with their own uniqueId. On a foreign key a reducer returns the state pointer
 * it was given; on a match it copies the rows, edits the copy and attaches it to a cloned state,
 * because older clones still share the previous rows. tickedIds later reads the flags back across
 * a form's groups.
 */
#include "pages/record/checkitem/component.h"

#include "pages/record/checkitem/action.h"
#include "pages/record/create/action.h"

#include "framework/handlers.h"
#include "ui/core/ui.h"

// Groups without a tick add nothing, so a form without groups and one without ticks both give an
// empty vector. Ticked rows 12 and 20 with an unticked 13 between them give "12", "20". Group
// pointers and their records must not be null.
std::vector<std::string> tickedIds(const CheckGroups& groups) {
    std::vector<std::string> ids;
    for (const auto& group : groups) {
        for (const gg_record::GgRecord& row : *group->records) {
            if (row.checked) ids.push_back(std::to_string(row.id));
        }
    }
    return ids;
}

namespace record_checkitem {

namespace {

using State = std::shared_ptr<CheckItemState>;

// Sets all rows of the matching group to the same flag, whatever they held before. Unlike a single
// toggle it leaves the state's changed field alone.
State _withAllRows(const State& state, const std::string& uniqueId, bool checked) {
    if (uniqueId != state->uniqueId) return state;
    // The rows are held through a pointer to const and shared with other clones, so the flags are
    // set in a copy.
    auto rows = std::make_shared<GgRows>(*state->records);
    for (gg_record::GgRecord& row : *rows) row.checked = checked;
    auto next = state->clone();
    next->records = std::move(rows);
    return next;
}

State _onCheckedAll(const State& state, const std::string& uniqueId) {
    return _withAllRows(state, uniqueId, true);
}

State _onDischeckedAll(const State& state, const std::string& uniqueId) {
    return _withAllRows(state, uniqueId, false);
}

// Only the flag travels: the row keeps its own item id, whatever the payload's id was used for.
State _onChecked(const State& state, const gg_record::GgRecord& toggled) {
    // The payload's key names a group here, not a row; without this test the same position would
    // be toggled in the form's other groups too.
    if (toggled.key != state->uniqueId) return state;
    // The id is used as an index below, so it must lie within the rows this group holds now. With
    // 3 rows, 0 to 2 pass, while -1 and 3 leave the state unchanged. The cast keeps the comparison
    // signed.
    if (toggled.id < 0 || toggled.id >= static_cast<std::int64_t>(state->records->size())) return state;
    auto rows = std::make_shared<GgRows>(*state->records);
    (*rows)[static_cast<std::size_t>(toggled.id)].checked = toggled.checked;
    auto next = state->clone();
    next->records = std::move(rows);
    next->changed = true;
    return next;
}

ui::Element _bulkButton(std::string key, const std::string& label, std::vector<ui::Color> gradient,
                        std::function<void()> onTap) {
    return ui::GestureDetector({
        .key = std::move(key),
        .child = ui::Container({
            .child = ui::Text(label, {.size = 13, .color = ui::colors::white}),
            .padding = {.left = 10, .top = 4, .right = 10, .bottom = 4},
            .decoration = {.radius = 12, .gradient = ui::Gradient{.colors = std::move(gradient), .vertical = false}},
        }),
        .onTap = std::move(onTap),
    });
}

ui::Element _buildTitle(const gg_record::GgRecord& row, bool deletable, int index, const CheckItemState& state,
                        const fw::Dispatch& dispatch) {
    ui::Element text = ui::Text(row.item, {.size = 15});
    if (!deletable) return text;
    // Carries both ways to find the row: the delete effect sends the id to the service, while the
    // page's row removal uses the group key and the index. The callback captures it by value
    // because the tap comes after the references passed in may have ended.
    const OwnItemRef target{.index = index, .id = row.id, .uniqueId = state.uniqueId};
    return ui::Row(
        {
            std::move(text),
            ui::IconButton({
                .key = "delete:" + state.uniqueId + ":" + std::to_string(index),
                .icon = ui::icons::deleteIcon,
                .onPressed = [dispatch, target] { dispatch(RecordCreateActionCreator::onDeleteItem(target)); },
                .color = ui::colors::redAccent,
                .size = 20,
            }),
        },
        {.spacing = 30});
}

}  // namespace

ui::Element buildView(const CheckItemState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // A copy of its own for the callbacks, which run after this call has returned and must not
    // refer back to the state.
    const std::string key = state.uniqueId;
    std::vector<ui::Element> lines;
    lines.push_back(ui::Padding(
        {.top = 12, .bottom = 6},
        ui::Row(
            {
                ui::Text(state.title.value_or(""), {.size = 18, .weight = ui::FontWeight::bold}),
                _bulkButton("checkAll:" + key, state.checkAllLabel, {0xFF42A5F5, 0xFF1565C0},
                            [dispatch, key] { dispatch(CheckItemActionCreator::onCheckedAll(key)); }),
                _bulkButton("uncheckAll:" + key, state.uncheckAllLabel, {0xFFEF5350, 0xFFC62828},
                            [dispatch, key] { dispatch(CheckItemActionCreator::onDischeckedAll(key)); }),
            },
            {.spacing = 12})));
    // Decided for the whole group, not by the kind of a single row.
    const bool deletable = state.kind == 2;
    int index = 0;
    for (const gg_record::GgRecord& row : *state.records) {
        const int position = index++;
        lines.push_back(ui::Row({
            ui::Checkbox({
                .key = "row:" + key + ":" + std::to_string(position),
                .value = row.checked,
                .onChanged =
                    [dispatch, key, item = row.item, position](bool checked) {
                        // The fourth argument is the position, not the item's id: the second row
                        // sends 1 even if its item id is 57, and _onChecked uses that 1 as its
                        // index.
                        dispatch(CheckItemActionCreator::onChecked(gg_record::GgRecord(key, item, checked, position)));
                    },
            }),
            _buildTitle(row, deletable, position, state, dispatch),
        }));
    }
    return ui::Padding({.left = 16, .right = 16},
                       ui::Column(std::move(lines), {.crossAxis = ui::CrossAxisAlignment::start}));
}

fw::ReducerTable<CheckItemState> buildReducer() {
    return {
        {CheckItemAction::action, &fw::clonedState<CheckItemState>},
        fw::on(CheckItemActionCreator::onCheckedAll, &_onCheckedAll),
        fw::on(CheckItemActionCreator::onDischeckedAll, &_onDischeckedAll),
        fw::on(CheckItemActionCreator::onChecked, &_onChecked),
    };
}

}  // namespace record_checkitem

CheckItemComponent::CheckItemComponent()
    : Component({
          .reducer = record_checkitem::buildReducer(),
          .view = &record_checkitem::buildView,
          .typeName = "CheckItemComponent",
      }) {}
