/*
 * Emits the JSON reading and writing code that the header's extern declarations leave out.
 */
#include "models/business/merit_simple.h"

template struct models::Record<merit_simple::Links>;
template struct models::Record<merit_simple::MeritSimple>;
