/*
 * Instantiates the edit answer's base; merit_shapes.cpp covers the nested merit shapes.
 */
#include "models/business/merit_grades.h"

template struct models::Record<merit_grades::MeritGrades>;
