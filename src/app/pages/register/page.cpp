/*
 * Assembles the registration page; the staysWhile key has to be the one _onRegister holds while it
 * sends.
 */
#include "pages/register/page.h"

RegisterUserPage::RegisterUserPage()
    : Page({
          .initState = &register_user::initState,
          .effect = register_user::buildEffect(),
          .reducer = register_user::buildReducer(),
          .view = &register_user::buildView,
          .staysWhile = {register_user::kRegistering},
          .typeName = "RegisterUserPage",
      }) {}
