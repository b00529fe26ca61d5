/*
 * Compiles the models::Record members of the shared shapes once, to back the extern template lines
 * of the header.
 */
#include "models/shapes.h"

template struct models::Record<models::shapes::Level>;
template struct models::Record<models::shapes::Profile>;
template struct models::Record<models::shapes::ShortProfile>;
template struct models::Record<models::shapes::EpisodeMedia>;
template struct models::Record<models::shapes::Resource>;
template struct models::Record<models::shapes::MediaLine>;
template struct models::Record<models::shapes::Content>;
template struct models::Record<models::shapes::ContentWithMedia>;
template struct models::Record<models::shapes::Course>;
template struct models::Record<models::shapes::CourseWithContent>;
template struct models::Record<models::shapes::EnrolledUnit>;
template struct models::Record<models::shapes::ShortCourseUnit>;
// Account is a template, so only its Profile form is compiled here; other forms, and
// AccountWithUnits, are instantiated where they are used.
template struct models::Record<models::shapes::Account<models::shapes::Profile>>;
