/*
 * Wraps each of the sign-in page's requests in an action that carries no payload.
 */
#include "pages/login/action.h"

fw::Action LoginActionCreator::onSignIn() {
    return fw::Action(LoginAction::onSignIn);
}

fw::Action LoginActionCreator::onEnjoy() {
    return fw::Action(LoginAction::onEnjoy);
}

fw::Action LoginActionCreator::onRegister() {
    return fw::Action(LoginAction::onRegister);
}
