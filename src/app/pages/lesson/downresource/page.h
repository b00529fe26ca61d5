#pragma once

#include "framework/page.h"
#include "pages/lesson/downresource/state.h"

#include <QCoro/QCoroTask>

// "lesson_downresource_page": the handouts of one enrolled unit; "下载" opens a handout in the
// system browser.
class DownResourcePage : public fw::Page<DownResourceState> {
  public:
    DownResourcePage();
};

namespace lesson_downresource {

ui::Element buildView(const DownResourceState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<DownResourceState> buildReducer();
fw::EffectTable<DownResourceState> buildEffect();

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DownResourceState> ctx);

}  // namespace lesson_downresource
