#pragma once

#include "framework/page.h"
#include "pages/wintabs/state.h"

// The home screen: a navigation view over the five panes; route "windtab_page".
class WinTabsPage : public fw::Page<WinTabsState> {
  public:
    WinTabsPage();
};

namespace wintabs {
ui::Element buildView(const WinTabsState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<WinTabsState> buildReducer();
fw::EffectTable<WinTabsState> buildEffect();

// Start-up: the stored record, the token refresh, then notices, profile and version.
QCoro::Task<> _init(fw::Action action, fw::EffectContext<WinTabsState> ctx);
// Reloads the messages pane with up to 20 notices of the payload's type.
QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<WinTabsState> ctx);
}  // namespace wintabs
