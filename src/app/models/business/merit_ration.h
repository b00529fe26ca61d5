#pragma once

// A merit book with all its stored daily records (the evaluation table), read from the "data"
// member of the evaluation reply.

#include <tuple>

#include "models/business/merit_shapes.h"

namespace merit_ration {

using Merit = models::merit::BookSummary;
using MeritGrades = models::merit::DailyRecord;

struct MeritRation : models::Record<MeritRation> {
    models::Rec<Merit> merit;
    // The service spells this key in camel case.
    models::List<MeritGrades> meritGrades;

    static constexpr auto fields() {
        return std::tuple{models::field("merit", &MeritRation::merit),
                          models::field("meritGrades", &MeritRation::meritGrades)};
    }
    bool operator==(const MeritRation&) const = default;
};

}  // namespace merit_ration

// The readers and writers of these records are compiled once, in merit_ration.cpp.
extern template struct models::Record<merit_ration::MeritRation>;
