#pragma once

#include "framework/page.h"
#include "pages/tabs/state.h"

#include <QCoro/QCoroTask>

// The shell of the trial sign-in: the five panes in a page view switched by a bottom tab bar;
// route "tabs_page".
class TabsPage : public fw::Page<TabsState> {
  public:
    TabsPage();
};

namespace tabs {

ui::Element buildView(const TabsState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<TabsState> buildReducer();
fw::EffectTable<TabsState> buildEffect();

// Start-up: the panes, the stored record (refreshed once it has expired; kept as stored when the
// refresh fails), then the first notices.
QCoro::Task<> _init(fw::Action action, fw::EffectContext<TabsState> ctx);
// Reloads the messages pane with up to 20 notices of the payload's type.
QCoro::Task<> _onUpdateMessage(fw::Action action, fw::EffectContext<TabsState> ctx);

inline constexpr const char* kSlots[] = {"homePage", "messagePage", "minePage", "searchPage", "findPage"};

}  // namespace tabs
