#pragma once

#include "framework/component.h"
#include "pages/record/checkitem/state.h"

// A check-item group as a row of a form's list. Its actions travel to the page that holds the list;
// every group's reducer sees them and acts on those that name its key.
class CheckItemComponent : public fw::Component<CheckItemState> {
  public:
    CheckItemComponent();
};

namespace record_checkitem {
ui::Element buildView(const CheckItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<CheckItemState> buildReducer();
}  // namespace record_checkitem
