#include "pages/register/action.h"
#include "pages/register/page.h"

namespace register_user {
namespace {

using State = std::shared_ptr<RegisterUserState>;

State _switchPageIndexReducer(const State& state, const int& index) {
    auto next = state->clone();
    next->pageIndex = index;
    return next;
}

State _onGender(const State& state, const int& gender) {
    auto next = state->clone();
    next->gender = gender;
    return next;
}

State _onBirthday(const State& state, const std::string& birthday) {
    auto next = state->clone();
    next->birthday = birthday;
    return next;
}

State _onGuide(const State& state, const std::string& guide) {
    auto next = state->clone();
    next->guideText = guide;
    return next;
}

}  // namespace

std::shared_ptr<RegisterUserState> initState(const ui::Args&) {
    auto state = std::make_shared<RegisterUserState>();
    state->pageController =
        ui::PageController::create({.initialPage = 0, .keepPage = true, .viewportFraction = 1});
    auto& s = *state;
    for (auto* controller :
         {&s.nameController, &s.workController, &s.phoneController, &s.addressController, &s.dharmaNameController,
          &s.languageController, &s.nationalityController, &s.emailController, &s.skillController,
          &s.passwordController, &s.passwordAgainController})
        *controller = ui::TextController::create();
    for (auto* node : {&s.nameFocusNode, &s.workFocusNode, &s.phoneFocusNode, &s.addressFocusNode,
                       &s.dharmaNameFocusNode, &s.languageFocusNode, &s.nationalityFocusNode, &s.emailFocusNode,
                       &s.skillFocusNode, &s.passwordFocusNode, &s.passwordAgainFocusNode})
        *node = ui::FocusNode::create();
    return state;
}

fw::ReducerTable<RegisterUserState> buildReducer() {
    return {
        fw::on(LoginReducerCreator::switchPageIndexReducer, &_switchPageIndexReducer),
        fw::on(RegisterUserActionCreator::onGender, &_onGender),
        fw::on(RegisterUserActionCreator::onBirthday, &_onBirthday),
        fw::on(RegisterUserActionCreator::onGuide, &_onGuide),
    };
}

}  // namespace register_user
