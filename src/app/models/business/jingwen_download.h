#pragma once

// One enrolled course unit with its teaching materials, read from the "studentcurricula" member
// of the teaching-material reply's "data".

#include "models/shapes.h"

namespace jingwen_download {

using Get_medias = models::shapes::EpisodeMedia;
using Resources = models::shapes::Resource;
using Coursedata = models::shapes::ContentWithMedia;
using Course = models::shapes::CourseWithContent;
using JingwenDownload = models::shapes::EnrolledUnit;

}  // namespace jingwen_download
