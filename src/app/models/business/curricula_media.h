#pragma once

// The medium answer: the medium being played with its lecture notes, its media line and the
// following medium. Read from the "data" member of the medium reply.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace curricula_media {

using Host = models::shapes::MediaLine;

// A medium with its lecture notes: the episode-media keys, then the times and the lecture.
struct MediumWithLecture : models::Record<MediumWithLecture>, models::shapes::EpisodeMediaMembers {
    models::Text createdAt;
    models::Text updatedAt;
    models::Text lecture;

    static constexpr auto fields() {
        return std::tuple_cat(models::shapes::episodeMediaFields<MediumWithLecture>(),
                              std::tuple{models::field("created_at", &MediumWithLecture::createdAt),
                                         models::field("updated_at", &MediumWithLecture::updatedAt),
                                         models::field("lecture", &MediumWithLecture::lecture)});
    }
    bool operator==(const MediumWithLecture&) const = default;
};

using Curriculamedia = MediumWithLecture;
using Next_curriculamedia = MediumWithLecture;

struct CurriculaMedia : models::Record<CurriculaMedia> {
    models::Rec<Curriculamedia> curriculamedia;
    models::Int hostid;
    // Here a media line object, unlike the classroom answer's line id.
    models::Rec<Host> host;
    models::Rec<Next_curriculamedia> nextCurriculamedia;

    static constexpr auto fields() {
        return std::tuple{models::field("curriculamedia", &CurriculaMedia::curriculamedia),
                          models::field("hostid", &CurriculaMedia::hostid),
                          models::field("host", &CurriculaMedia::host),
                          models::field("next_curriculamedia", &CurriculaMedia::nextCurriculamedia)};
    }
    bool operator==(const CurriculaMedia&) const = default;
};

}  // namespace curricula_media

// The readers and writers of these records are compiled once, in curricula_media.cpp.
extern template struct models::Record<curricula_media::MediumWithLecture>;
extern template struct models::Record<curricula_media::CurriculaMedia>;
