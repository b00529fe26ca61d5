#pragma once

// The episodes a course unit marks as done, as the course list and the completed-episodes page read
// and write them: its "done_ep" holds entries "<course_data>_<ep>" joined by ";".

#include "models/json_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lessons {

// The entry of the episode `ep` of the course content `courseData`.
std::string episodeKey(std::int64_t courseData, std::int64_t ep);

class DoneEpisodes {
  public:
    // The entries of `doneEp`, split at ";"; none for an absent one.
    explicit DoneEpisodes(const models::Text& doneEp);

    // Whether an entry is exactly episodeKey(courseData, ep) ("12_03" marks no episode 3).
    bool has(std::int64_t courseData, std::int64_t ep) const;

  private:
    std::vector<std::string> entries_;
};

}  // namespace lessons
