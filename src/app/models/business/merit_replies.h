#pragma once

// The whole reply bodies of the merit operations: each payload sits under "data".

#include <tuple>

#include "models/business/merit_grades.h"
#include "models/business/merit_ration.h"
#include "models/business/merit_simple.h"
#include "models/business/my_merit.h"
#include "models/json_record.h"

namespace merit_replies {

template <class R>
struct DataReply : models::Record<DataReply<R>> {
    models::Rec<R> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &DataReply::data)}; }
    bool operator==(const DataReply&) const = default;
};

using BookListReply = DataReply<merit_simple::MeritSimple>;  // "/auth/merit"
using BookReply = DataReply<my_merit::MyMerit>;              // "/auth/merit/{book}"
using GradeReply = DataReply<merit_grades::MeritGrades>;     // "/auth/merit/{record}/edit"
using RationReply = DataReply<merit_ration::MeritRation>;    // "/auth/merit_ration/{book}"

// A rule document ("/auth/merit_rule", "/auth/merit_explanation" or a whole address on the
// college's web site).
struct RuleDocument : models::Record<RuleDocument> {
    models::Text content;
    models::Text remark;
    models::Text createdAt;

    static constexpr auto fields() {
        return std::tuple{models::field("content", &RuleDocument::content),
                          models::field("remark", &RuleDocument::remark),
                          models::field("created_at", &RuleDocument::createdAt)};
    }
    bool operator==(const RuleDocument&) const = default;
};
using RuleDocumentReply = DataReply<RuleDocument>;

}  // namespace merit_replies

// The readers and writers of these records are compiled once, in merit_replies.cpp.
extern template struct models::Record<merit_replies::BookListReply>;
extern template struct models::Record<merit_replies::BookReply>;
extern template struct models::Record<merit_replies::GradeReply>;
extern template struct models::Record<merit_replies::RationReply>;
extern template struct models::Record<merit_replies::RuleDocument>;
extern template struct models::Record<merit_replies::RuleDocumentReply>;
