#pragma once

// The registration: a two-page view (the enrolment guide, the form) under a switch bar, and the
// form: the student's details (PersonFields) and the password twice, with controllers and focus
// nodes shared by every clone so that typed text survives page changes.

#include "common/forms/person_fields.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>

struct RegisterUserState : fw::Cloneable<RegisterUserState>, GlobalBaseState, PersonFields {
    std::shared_ptr<ui::PageController> pageController;
    int pageIndex = 0;  // 0 the guide, 1 the form
    std::shared_ptr<ui::TextController> passwordController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> passwordFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> passwordAgainController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> passwordAgainFocusNode = ui::FocusNode::create();
    std::string guideText;  // the guide's HTML, or the text of its failure; empty while it loads
    int gender = 1;         // 1 "男", 2 "女"
    std::string birthday;   // "yyyy-MM-dd"; empty until a day is chosen
    // userInfo: from GlobalBaseState; the page does not read it.
};

namespace register_user {
// A new, empty form on the guide page; the route's arguments are ignored.
std::shared_ptr<RegisterUserState> initState(const ui::Args& args);
}  // namespace register_user
