#pragma once

#include "framework/page.h"
#include "pages/somedownload/state.h"

#include <QCoro/QCoroTask>

// The route "down_main_page": the teaching materials of one course level at a time, chosen in the
// app bar; each file's "下载" opens its address in the browser.
class SomedownloadPage : public fw::Page<SomedownloadState> {
  public:
    SomedownloadPage();
};

namespace somedownload_main {
ui::Element buildView(const SomedownloadState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<SomedownloadState> buildReducer();
fw::EffectTable<SomedownloadState> buildEffect();

// Loads the groups of course 1.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<SomedownloadState> ctx);
// Loads the groups of the chosen course level.
QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<SomedownloadState> ctx);
}  // namespace somedownload_main
