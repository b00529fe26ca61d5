#include "pages/lesson/index/cards.h"

#include "common/kit/outcome.h"

#include <algorithm>
#include <memory>

namespace lesson_index {

namespace {

using models::need;

ui::ValueMap episodeMap(const curriculas::Get_medias& medium, const std::string& mediaBase, std::int64_t unitId,
                        std::int64_t lineId, const std::string& subtitle,
                        const std::optional<std::vector<std::string>>& done) {
    const std::int64_t ep = need(medium.ep, "get_medias.ep");
    const std::string key = std::to_string(need(medium.courseData, "get_medias.course_data")) + "_" + std::to_string(ep);
    const bool checked = done && std::find(done->begin(), done->end(), key) != done->end();
    return {
        {"attr", mediaBase + need(medium.attr, "get_medias.attr")},
        {"media_attr", mediaBase},
        {"curricula", unitId},
        {"mediaId", need(medium.id, "get_medias.id")},
        {"subtitle", subtitle},
        {"title", "第" + std::to_string(ep) + "集"},
        {"checked", checked},
        {"hostId", lineId},
    };
}

}  // namespace

std::optional<std::vector<std::string>> doneListOf(const models::Text& doneEp) {
    if (!doneEp) return std::nullopt;
    std::vector<std::string> list;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = doneEp->find(';', start);
        list.push_back(doneEp->substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return list;
}

LessonList cardsOf(const curriculas::curriculas& classroom) {
    LessonList cards;
    if (!classroom.user || !classroom.user->thisCurriculas) return cards;
    const curriculas::Host_attr& line = need(classroom.hostAttr, "host_attr");
    const std::int64_t lineId = need(classroom.host, "host");
    const std::string mediaBase = "https:" + need(line.attr, "host_attr.attr");
    const std::string resourceBase = "https:" + need(line.resourceAttr, "host_attr.resource_attr");

    for (const curriculas::This_curriculas& unit : kit::listOf(classroom.user->thisCurriculas)) {
        const auto& course = need(unit.course, "this_curriculas.course");
        const auto& content = need(course.coursedata, "this_curriculas.course.coursedata");
        const std::string subtitle = need(content.title, "coursedata.title");
        auto card = std::make_shared<LessonItemState>();
        card->title = need(content.sn, "coursedata.sn") + "-" + subtitle;
        card->remark = course.remark.value_or("");
        card->id = need(unit.id, "this_curriculas.id");
        card->attr = mediaBase;
        card->resourceAttr = resourceBase;
        const auto done = doneListOf(unit.doneEp);
        for (const auto& medium : kit::listOf(content.getMedias))
            card->medias.push_back(episodeMap(medium, mediaBase, card->id, lineId, subtitle, done));
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace lesson_index
