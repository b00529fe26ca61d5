#pragma once

#include "framework/page.h"
#include "pages/record/create/state.h"

#include <QCoro/QCoroTask>

// "record_create_page": today's merit record of one book ("id"), or the notice that it is stored
// ("complete" 0).
class RecordCreatePage : public fw::Page<RecordCreateState> {
  public:
    RecordCreatePage();
};

namespace record_create {

ui::Element buildView(const RecordCreateState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<RecordCreateState> buildReducer();
fw::EffectTable<RecordCreateState> buildEffect();

// Loads the book; unless its latest record is from today, builds the form anew.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<RecordCreateState> ctx);
// Saves the ticked items as today's record and closes the page.
QCoro::Task<> _onDone(fw::Action action, fw::EffectContext<RecordCreateState> ctx);
// Adds the typed own item, then reloads the form.
QCoro::Task<> _onAdd(fw::Action action, fw::EffectContext<RecordCreateState> ctx);
// Asks, then deletes an own item and reloads the form.
QCoro::Task<> _onDeleteItem(fw::Action action, fw::EffectContext<RecordCreateState> ctx);

}  // namespace record_create
