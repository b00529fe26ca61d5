/*
 * Holds the page's starting state and its reducers, each of which clones the state and replaces
 * one field. Typed text never passes through here: it lives in controllers that the clones share.
 */
#include "pages/register/action.h"
#include "pages/register/page.h"

namespace register_user {
namespace {

using State = std::shared_ptr<RegisterUserState>;

// Only records where the page view already is; changing this index does not turn the page, which
// is the controller's work.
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

// The first non-empty text makes the view change from the loading text to the guide.
State _onGuide(const State& state, const std::string& guide) {
    auto next = state->clone();
    next->guideText = guide;
    return next;
}

}  // namespace

// The controller's initial page and the state's default pageIndex are both 0 and must agree, or
// the switch bar would mark the wrong page at the start.
std::shared_ptr<RegisterUserState> initState(const ui::Args&) {
    auto state = std::make_shared<RegisterUserState>();
    state->pageController =
        ui::PageController::create({.initialPage = 0, .keepPage = true, .viewportFraction = 1});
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
