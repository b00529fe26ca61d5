/*
 * Stores the form a load has built and can remove a single row from it. A new form replaces the
 * old groups as a whole, ticks included, and an empty optional leaves the page without a form.
 */
#include "pages/record/create/action.h"
#include "pages/record/create/page.h"

#include "framework/handlers.h"

namespace record_create {

namespace {

using State = std::shared_ptr<RecordCreateState>;

State _onInit(const State& state, const std::optional<CheckGroups>& groups) {
    auto next = state->clone();
    next->groups = groups;
    return next;
}

State _onDelete(const State& state, const OwnItemRef& row) {
    auto next = state->clone();
    if (!next->groups) return next;
    for (auto& group : *next->groups) {
        if (group->uniqueId != row.uniqueId) continue;
        if (row.index < 0 || row.index >= static_cast<int>(group->records->size())) continue;
        auto rows = std::make_shared<GgRows>(*group->records);
        rows->erase(rows->begin() + row.index);
        // The loop variable is a reference, so this puts a clone into the new state's vector; the
        // old state still points to the original group, which must keep its rows.
        group = group->clone();
        group->records = std::move(rows);
    }
    return next;
}

}  // namespace

fw::ReducerTable<RecordCreateState> buildReducer() {
    return {
        fw::on(RecordCreateActionCreator::onInit, &_onInit),
        {RecordCreateAction::delete_,
         [](const State& state, const fw::Action& action) { return _onDelete(state, action.payload<OwnItemRef>()); }},
    };
}

}  // namespace record_create
