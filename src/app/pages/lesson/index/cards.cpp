/*
 * Flattens a classroom answer into course cards, each carrying its episodes as ready-made value
 * maps. The current line's base addresses are worked out once and shared by all cards, so another
 * line needs newly built cards.
 */
#include "pages/lesson/index/cards.h"

#include "common/kit/outcome.h"
#include "common/lessons/done_episodes.h"

#include <memory>

namespace lesson_index {

namespace {

using models::need;

// The keys are a contract with their readers: the episode chooser looks up "title" and "checked",
// and the player page receives the whole map as its "media" argument.
ui::ValueMap episodeMap(const curriculas::Get_medias& medium, const std::string& mediaBase, std::int64_t unitId,
                        std::int64_t lineId, const std::string& subtitle, const lessons::DoneEpisodes& done) {
    const std::int64_t ep = need(medium.ep, "get_medias.ep");
    const bool checked = done.has(need(medium.courseData, "get_medias.course_data"), ep);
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

LessonList cardsOf(const curriculas::curriculas& classroom) {
    LessonList cards;
    // Tested before the line is read, so an answer without units gives no cards instead of
    // throwing over a missing line.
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
        // The remark is the one text that may be missing; it then stays empty.
        card->remark = course.remark.value_or("");
        card->id = need(unit.id, "this_curriculas.id");
        card->attr = mediaBase;
        card->resourceAttr = resourceBase;
        // Built once per unit and used for all its episodes.
        const lessons::DoneEpisodes done(unit.doneEp);
        for (const auto& medium : kit::listOf(content.getMedias))
            card->medias.push_back(episodeMap(medium, mediaBase, card->id, lineId, subtitle, done));
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace lesson_index
