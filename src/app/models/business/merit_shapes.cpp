/*
 * Instantiates the shared merit shapes once; model files that alias them need no lines of their
 * own.
 */
#include "models/business/merit_shapes.h"

template struct models::Record<models::merit::BookSummary>;
template struct models::Record<models::merit::CheckItem>;
template struct models::Record<models::merit::ItemGroup>;
template struct models::Record<models::merit::Book>;
template struct models::Record<models::merit::DailyRecord>;
template struct models::Record<models::merit::Link>;
