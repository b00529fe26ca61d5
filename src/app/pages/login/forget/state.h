#pragma once

// The forgotten-password form: one field, and a focus node bound to no field that takes the focus
// off it when the entry is completed.

#include "framework/component.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>

struct ForgetPassState : fw::Cloneable<ForgetPassState> {
    std::shared_ptr<ui::TextController> textController;
    std::shared_ptr<ui::FocusNode> focusNode;
};

namespace login_forget {
// A new, empty form; the route's arguments are ignored.
std::shared_ptr<ForgetPassState> initState(const ui::Args& args);
}  // namespace login_forget
