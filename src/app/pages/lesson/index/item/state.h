#pragma once

// One card of the course list: an enrolled course unit on the current media line.

#include "framework/component.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LessonItemState : fw::Cloneable<LessonItemState> {
    std::string title;   // the content's number and title, joined by "-"
    std::string remark;  // the course's remark; "" without one
    std::int64_t id = 0;  // the enrolled unit, handed on as "curriculasId"
    std::string attr;          // "https:" and the line's media address
    std::string resourceAttr;  // "https:" and the line's teaching-material address
    // One map per episode, handed to the player as its "media" argument: "attr", "media_attr",
    // "curricula", "mediaId", "subtitle", "title", "checked", "hostId".
    std::vector<ui::ValueMap> medias;

    bool operator==(const LessonItemState&) const = default;
};

// The cards are shared between the page, its adapter and the card components, never copied.
using LessonList = std::vector<std::shared_ptr<LessonItemState>>;
