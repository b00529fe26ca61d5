/*
 * Builds the action, without a payload, that requests the sign-out.
 */
#include "pages/mine/action.h"

fw::Action MineActionCreator::onExit() {
    return fw::Action(MineAction::onExit);
}
