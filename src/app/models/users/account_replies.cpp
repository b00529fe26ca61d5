/*
 * Instantiates the reply records that the header declares as extern templates.
 */
#include "models/users/account_replies.h"

template struct models::Record<account_replies::Errors>;
template struct models::Record<account_replies::NewUser>;
template struct models::Record<account_replies::Submission>;
