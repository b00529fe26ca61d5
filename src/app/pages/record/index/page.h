#pragma once

#include "framework/page.h"
#include "pages/record/index/state.h"

#include <QCoro/QCoroTask>

// "record_index_page": the merit books; a book opens today's record of it.
class RecordIndexPage : public fw::Page<RecordIndexState> {
  public:
    RecordIndexPage();
};

namespace record_index {

ui::Element buildView(const RecordIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

// Loads the books and the service's own document links.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<RecordIndexState> ctx);
// Asks for the book's latest record and opens today's record of the book: as done when that
// record is from today, else to fill in.
QCoro::Task<> _onClick(fw::Action action, fw::EffectContext<RecordIndexState> ctx);

}  // namespace record_index
