#include "common/lessons/done_episodes.h"

#include <algorithm>

namespace lessons {

std::string episodeKey(std::int64_t courseData, std::int64_t ep) {
    return std::to_string(courseData) + "_" + std::to_string(ep);
}

DoneEpisodes::DoneEpisodes(const models::Text& doneEp) {
    if (!doneEp) return;
    entries_.emplace();
    std::string::size_type start = 0;
    for (;;) {
        const auto end = doneEp->find(';', start);
        entries_->push_back(doneEp->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

bool DoneEpisodes::has(std::int64_t courseData, std::int64_t ep) const {
    return entries_ && std::ranges::find(*entries_, episodeKey(courseData, ep)) != entries_->end();
}

}  // namespace lessons
