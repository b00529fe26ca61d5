/*
 * Instantiates the elective-course record bases, including the account shape filled with this
 * answer's profile and unit types.
 */
#include "models/business/elective_course.h"

template struct models::Record<elective_course::User>;
template struct models::Record<elective_course::Config>;
template struct models::Record<elective_course::Curricula>;
template struct models::Record<elective_course::ElectiveCourse>;
template struct models::Record<elective_course::ElectiveReply>;
