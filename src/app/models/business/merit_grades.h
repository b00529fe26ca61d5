#pragma once

// One stored daily record for editing, with its book and the student's own items. Read from the
// "data" member of the record edit reply.

#include <tuple>

#include "models/business/merit_shapes.h"
#include "models/shapes.h"

namespace merit_grades {

using Level = models::shapes::Level;
using Data = models::shapes::Profile;
using User = models::shapes::Account<Data>;
using Item = models::merit::CheckItem;
using Item_group = models::merit::ItemGroup;
using Merit = models::merit::Book;
using Merits = models::merit::BookSummary;
using MeritGrade = models::merit::DailyRecord;

struct MeritGrades : models::Record<MeritGrades> {
    // The service spells this key in camel case.
    models::Rec<MeritGrade> meritGrade;
    models::Rec<Merit> merit;
    models::JsonList customMeritItems;
    models::List<Merits> merits;
    models::Rec<User> user;

    static constexpr auto fields() {
        return std::tuple{models::field("meritGrade", &MeritGrades::meritGrade),
                          models::field("merit", &MeritGrades::merit),
                          models::field("custom_merit_items", &MeritGrades::customMeritItems),
                          models::field("merits", &MeritGrades::merits),
                          models::field("user", &MeritGrades::user)};
    }
    bool operator==(const MeritGrades&) const = default;
};

}  // namespace merit_grades

// The readers and writers of these records are compiled once, in merit_grades.cpp.
extern template struct models::Record<merit_grades::MeritGrades>;
