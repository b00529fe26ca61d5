#include "models/users/user_replies.h"

template struct models::Record<user_replies::Refresh>;
template struct models::Record<user_replies::Profile>;
