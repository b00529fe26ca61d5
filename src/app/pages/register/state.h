#pragma once

// The registration: a two-page view (the enrolment guide, the form) under a switch bar, the form's
// controllers and focus nodes, shared by every clone so that typed text survives page changes.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>

struct RegisterUserState : fw::Cloneable<RegisterUserState>, GlobalBaseState {
    std::shared_ptr<ui::PageController> pageController;
    int pageIndex = 0;  // 0 the guide, 1 the form
    std::shared_ptr<ui::TextController> nameController;
    std::shared_ptr<ui::FocusNode> nameFocusNode;
    std::shared_ptr<ui::TextController> workController;
    std::shared_ptr<ui::FocusNode> workFocusNode;
    std::shared_ptr<ui::TextController> phoneController;
    std::shared_ptr<ui::FocusNode> phoneFocusNode;
    std::shared_ptr<ui::TextController> addressController;
    std::shared_ptr<ui::FocusNode> addressFocusNode;
    std::shared_ptr<ui::TextController> dharmaNameController;
    std::shared_ptr<ui::FocusNode> dharmaNameFocusNode;
    std::shared_ptr<ui::TextController> languageController;
    std::shared_ptr<ui::FocusNode> languageFocusNode;
    std::shared_ptr<ui::TextController> nationalityController;
    std::shared_ptr<ui::FocusNode> nationalityFocusNode;
    std::shared_ptr<ui::TextController> emailController;
    std::shared_ptr<ui::FocusNode> emailFocusNode;
    std::shared_ptr<ui::TextController> skillController;
    std::shared_ptr<ui::FocusNode> skillFocusNode;
    std::shared_ptr<ui::TextController> passwordController;
    std::shared_ptr<ui::FocusNode> passwordFocusNode;
    std::shared_ptr<ui::TextController> passwordAgainController;
    std::shared_ptr<ui::FocusNode> passwordAgainFocusNode;
    std::string guideText;  // the guide's HTML, or the text of its failure; empty while it loads
    int gender = 1;         // 1 "男", 2 "女"
    std::string birthday;   // "yyyy-MM-dd"; empty until a day is chosen
    // userInfo: from GlobalBaseState; the page does not read it.
};

namespace register_user {
// A new, empty form on the guide page; the route's arguments are ignored.
std::shared_ptr<RegisterUserState> initState(const ui::Args& args);
}  // namespace register_user
