/*
 * Applies changes to the profile form: a loaded profile fills it, while a picked birthday or
 * gender replaces one field. Each reducer edits a clone and returns it, so the former state stays
 * as it was. The load effect checks the profile before it dispatches onInit, so nothing is
 * reported from here.
 */
#include "pages/mine/info/action.h"
#include "pages/mine/info/page.h"

#include "framework/handlers.h"

namespace mine_info {
namespace {

using State = std::shared_ptr<UserInfoState>;

// Absent text gives an empty field. A new controller is made on each call, so a loaded profile
// replaces the form's controllers instead of writing into them.
std::shared_ptr<ui::TextController> controllerOf(const std::optional<std::string>& text) {
    return ui::TextController::create(text.value_or(""));
}

// A text that is no date clears the birthday; the former day is not kept.
State _onBirthday(const State& state, const std::string& day) {
    auto next = state->clone();
    next->birthday = ui::CalendarDate::parse(day);
    return next;
}

State _onGender(const State& state, const int& gender) {
    auto next = state->clone();
    next->gender = gender;
    return next;
}

// What the profile holds goes into the form as it is stored: a gender or a birthday the profile
// leaves empty stays empty, so a save sends it back empty.
State _onInit(const State& state, const std::shared_ptr<const UserInfo>& user) {
    auto next = state->clone();
    // Without profile data the clone goes back unfilled and its loaded flag is unchanged.
    if (!user || !user->data) return next;
    const auto& profile = *user->data;
    next->gender = genderOf(profile.gender);
    next->birthday = profile.birthday ? ui::CalendarDate::parse(*profile.birthday) : std::nullopt;
    next->nameController = controllerOf(user->name);
    next->dharmaNameController = controllerOf(profile.dharmaName);
    next->languageController = controllerOf(profile.language);
    next->nationalityController = controllerOf(profile.nationality);
    next->emailController = controllerOf(user->email);
    next->addressController = controllerOf(profile.address);
    next->phoneController = controllerOf(profile.phone);
    next->workController = controllerOf(profile.job);
    next->skillController = controllerOf(profile.skill);
    next->loaded = true;
    return next;
}

}  // namespace

// Text is handled first because it alone can be empty, which means no gender. Stored "男", "1" or
// the number 1 gives 1; "2", "女" or the number 2 gives 2. The integer test precedes the read, so a
// value of another type, 1.0 included, gives 2 without being converted.
std::optional<int> genderOf(const models::AnyValue& stored) {
    if (!stored) return std::nullopt;
    const models::Json& value = *stored;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) return std::nullopt;
        return text == "男" || text == "1" ? 1 : 2;
    }
    // The registration's own number; any other value is "女", as any other text is.
    return value.is_number_integer() && value.get<std::int64_t>() == 1 ? 1 : 2;
}

std::shared_ptr<UserInfoState> initState(const ui::Args&) {
    return std::make_shared<UserInfoState>();
}

fw::ReducerTable<UserInfoState> buildReducer() {
    return {
        {UserInfoAction::action, &fw::clonedState<UserInfoState>},
        fw::on(UserInfoActionCreator::onBirthday, &_onBirthday),
        fw::on(UserInfoActionCreator::onGender, &_onGender),
        fw::on(UserInfoActionCreator::onInit, &_onInit),
    };
}

}  // namespace mine_info
