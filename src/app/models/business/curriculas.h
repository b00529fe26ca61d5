#pragma once

// The classroom answer: the student with every enrolled course unit, the media line in use and
// every media line. Read from the "data" member of the classroom reply.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace curriculas {

using Level = models::shapes::Level;
using Data = models::shapes::Profile;
using Get_medias = models::shapes::EpisodeMedia;
using Resources = models::shapes::Resource;
using Coursedata = models::shapes::ContentWithMedia;
using Course = models::shapes::CourseWithContent;
using This_curriculas = models::shapes::EnrolledUnit;
using User = models::shapes::AccountWithUnits<Data, This_curriculas>;
using Hosts = models::shapes::MediaLine;
using Host_attr = models::shapes::MediaLine;

struct curriculas : models::Record<curriculas> {
    models::Rec<User> user;
    // The id of the media line in use (inside a media line "host" is the line's name).
    models::Int host;
    models::Rec<Host_attr> hostAttr;
    models::List<Hosts> hosts;

    static constexpr auto fields() {
        return std::tuple{models::field("user", &curriculas::user), models::field("host", &curriculas::host),
                          models::field("host_attr", &curriculas::hostAttr),
                          models::field("hosts", &curriculas::hosts)};
    }
    bool operator==(const curriculas&) const = default;
};

}  // namespace curriculas

// The readers and writers of these records are compiled once, in curriculas.cpp.
extern template struct models::Record<curriculas::User>;
extern template struct models::Record<curriculas::curriculas>;
