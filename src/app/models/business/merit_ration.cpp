/*
 * Instantiates the evaluation answer's base; merit_shapes.cpp covers its nested shapes.
 */
#include "models/business/merit_ration.h"

template struct models::Record<merit_ration::MeritRation>;
