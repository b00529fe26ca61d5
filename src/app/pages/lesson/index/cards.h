#pragma once

// The course cards of a classroom answer.

#include "models/business/curriculas.h"
#include "pages/lesson/index/item/state.h"

#include <string>
#include <vector>

namespace lesson_index {

// One card per enrolled unit, in the answer's order, on the answer's current line; none when the
// answer has no user or no units. An episode is marked done when the unit's "done_ep", split at
// ";", holds exactly "<course_data>_<ep>". Throws models::JsonTypeError when a piece a card shows
// is missing (the line, a content's number or title, an episode's id, number or address), so a
// bad answer yields no cards at all.
LessonList cardsOf(const curriculas::curriculas& classroom);

}  // namespace lesson_index
