/*
 * Instantiates the record bases of the classroom answer and its user.
 */
#include "models/business/curriculas.h"

template struct models::Record<curriculas::User>;
template struct models::Record<curriculas::curriculas>;
