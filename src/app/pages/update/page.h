#pragma once

#include "framework/page.h"
#include "pages/update/state.h"

#include <QCoro/QCoroTask>

// The route "update_index_page": the installed version and build number, and "检查更新", which
// compares the published Windows version with the installed one and, when they differ, offers to
// open the package address in the browser.
class UpdateIndexPage : public fw::Page<UpdateIndexState> {
  public:
    UpdateIndexPage();
};

namespace update_index {
ui::Element buildView(const UpdateIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<UpdateIndexState> buildReducer();
fw::EffectTable<UpdateIndexState> buildEffect();

// Asks the platform for the installed version.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<UpdateIndexState> ctx);
// Asks the service for the published version: "已是最新版本" when it is the installed one, else
// "确定要更新吗？".
QCoro::Task<> _onCheckUpdate(fw::Action action, fw::EffectContext<UpdateIndexState> ctx);
// Opens the package address of the last check in the browser.
QCoro::Task<> _onUpdateDown(fw::Action action, fw::EffectContext<UpdateIndexState> ctx);
}  // namespace update_index
