#pragma once

#include "framework/page.h"
#include "pages/registersucess/state.h"

// Confirms an accepted registration with the new student number; "登入" goes back to the sign-in
// page beneath. Route "success_page", opened with the registration reply as its arguments.
class successPage : public fw::Page<successState> {
  public:
    successPage();
};

enum class successAction { action };

namespace registersucess {
ui::Element buildView(const successState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace registersucess
