#pragma once

#include "framework/page.h"
#include "pages/lecture/results/state.h"

#include <QCoro/QCoroTask>

// "result_list_page": up to 1000 series of a lecture hall, of one category ("searchWord" "9999")
// or matching a keyword ("id" 9999, tested first); each row's play button opens the player.
class ResultListPage : public fw::Page<ResultListState> {
  public:
    ResultListPage();
};

namespace lecture_results {

ui::Element buildView(const ResultListState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ResultListState> buildReducer();
fw::EffectTable<ResultListState> buildEffect();

// Loads the series once, when the page opens.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ResultListState> ctx);

}  // namespace lecture_results
