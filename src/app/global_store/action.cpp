/*
 * Pairs an action type with a payload of a type that its reducer branch can unpack.
 */
#include "global_store/action.h"

fw::Action GlobalReducerCreator::setUserInfoReducer(std::shared_ptr<const UserInfo> user) {
    return fw::Action(GlobalReducerEnum::setUserInfoReducer, std::move(user));
}

fw::Action GlobalReducerCreator::setErrorStatusReducer() {
    return fw::Action(GlobalReducerEnum::setErrorStatusReducer, true);
}
