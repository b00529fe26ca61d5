#pragma once

// The merit book list with the titles of the two rule documents, read from the "data" member of
// the book list reply.

#include <tuple>

#include "models/business/merit_shapes.h"

namespace merit_simple {

using Merits = models::merit::BookSummary;
using Merit_rule = models::merit::Link;
using Merit_explanation = models::merit::Link;

struct Links : models::Record<Links> {
    models::Rec<Merit_rule> meritRule;
    models::Rec<Merit_explanation> meritExplanation;

    static constexpr auto fields() {
        return std::tuple{models::field("merit_rule", &Links::meritRule),
                          models::field("merit_explanation", &Links::meritExplanation)};
    }
    bool operator==(const Links&) const = default;
};

struct MeritSimple : models::Record<MeritSimple> {
    models::List<Merits> merits;
    models::Rec<Links> links;

    static constexpr auto fields() {
        return std::tuple{models::field("merits", &MeritSimple::merits),
                          models::field("links", &MeritSimple::links)};
    }
    bool operator==(const MeritSimple&) const = default;
};

}  // namespace merit_simple

// The readers and writers of these records are compiled once, in merit_simple.cpp.
extern template struct models::Record<merit_simple::Links>;
extern template struct models::Record<merit_simple::MeritSimple>;
