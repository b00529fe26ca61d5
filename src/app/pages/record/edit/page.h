#pragma once

#include "framework/page.h"
#include "models/business/merit_grades.h"
#include "pages/record/edit/action.h"
#include "pages/record/edit/state.h"

#include <QCoro/QCoroTask>

// "record_edit_page": one stored day ("id") with its ticks; saving closes it with "mypop".
class RecordEditPage : public fw::Page<RecordEditState> {
  public:
    RecordEditPage();
};

namespace record_edit {

ui::Element buildView(const RecordEditState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::EffectTable<RecordEditState> buildEffect();

// The groups of the record's book with the stored ticks, and the book's id; none for a book
// without a form. Throws models::JsonTypeError for a reply without the stored ticks ("yes"), the
// book or its id, a group without id, or an own item of the wrong shape.
std::optional<EditedRecord> _buildList(const merit_grades::MeritGrades& reply);

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<RecordEditState> ctx);
QCoro::Task<> _onDone(fw::Action action, fw::EffectContext<RecordEditState> ctx);

}  // namespace record_edit
