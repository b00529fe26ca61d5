#pragma once

// One enrolled course unit, read from the "studentcurricula" member of the completed-episodes
// reply's "data".

#include "models/shapes.h"

namespace student_curricula {

using Get_medias = models::shapes::EpisodeMedia;
using Resources = models::shapes::Resource;
using Coursedata = models::shapes::ContentWithMedia;
using Course = models::shapes::CourseWithContent;
using StudentCurricula = models::shapes::EnrolledUnit;

}  // namespace student_curricula
