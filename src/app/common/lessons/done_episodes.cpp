/*
 * Splits a unit's done text into entries once, at construction; each lookup builds its key and
 * scans the list.
 */
#include "common/lessons/done_episodes.h"

#include "utils/joined_text.h"

#include <algorithm>

namespace lessons {

std::string episodeKey(std::int64_t courseData, std::int64_t ep) {
    return std::to_string(courseData) + "_" + std::to_string(ep);
}

DoneEpisodes::DoneEpisodes(const models::Text& doneEp) {
    if (doneEp) entries_ = app::piecesOf(*doneEp);
}

bool DoneEpisodes::has(std::int64_t courseData, std::int64_t ep) const {
    // Whole entries are compared, so a search for "1_2" does not match "1_20".
    return std::ranges::find(entries_, episodeKey(courseData, ep)) != entries_.end();
}

}  // namespace lessons
