#pragma once

// The profile form: the text fields of the student's details (PersonFields), the gender and the
// birthday, and the signed-in user whose token loads and saves the profile.

#include "common/forms/person_fields.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/inputs.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>

struct UserInfoState : fw::Cloneable<UserInfoState>, GlobalBaseState, PersonFields {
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
