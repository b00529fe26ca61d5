#pragma once

// The profile form: one text controller and focus node per text field, the gender and the birthday,
// and the signed-in user whose token loads and saves the profile.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/inputs.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>

struct UserInfoState : fw::Cloneable<UserInfoState>, GlobalBaseState {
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
    // 1 "男", 2 "女"; none while the stored profile names no gender and none was chosen.
    std::optional<int> gender = 1;
    // None while the stored profile has no birthday and none was picked.
    std::optional<ui::CalendarDate> birthday;
    // The profile has been put into the form; until then the date row stays empty.
    bool loaded = false;
    // userInfo: from GlobalBaseState
};

namespace mine_info {
std::shared_ptr<UserInfoState> initState(const ui::Args& args);
}  // namespace mine_info
