#pragma once

#include "framework/page.h"
#include "models/business/merit_ration.h"
#include "pages/record/main/state.h"

#include <QCoro/QCoroTask>

#include <string>

// "record_main_page": the evaluation table "评量表" of the book "id".
class RecordMainPage : public fw::Page<RecordMainState> {
  public:
    RecordMainPage();
};

namespace record_main {

// The number of ids in a ";"-joined list: its non-empty pieces.
std::int64_t countIds(const std::string& joined);
// The rows of the table in the reply's order. Throws models::JsonTypeError for a day without its
// yes or no list or its time.
RecordRows rowsOf(const merit_ration::MeritRation& ration);

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<RecordMainState> ctx);
QCoro::Task<> _onEdit(fw::Action action, fw::EffectContext<RecordMainState> ctx);

}  // namespace record_main
