#pragma once

// One merit book for filling in: its groups and items, the student's own items and the
// student's latest daily record of the book. Read from the "data" member of the book reply.

#include <tuple>

#include "models/business/merit_shapes.h"
#include "models/shapes.h"

namespace my_merit {

using Level = models::shapes::Level;
using Data = models::shapes::Profile;
using User = models::shapes::Account<Data>;
using Item = models::merit::CheckItem;
using Item_group = models::merit::ItemGroup;
using Merit = models::merit::Book;
using Merits = models::merit::BookSummary;
using Last_merit_grade = models::merit::DailyRecord;

struct MyMerit : models::Record<MyMerit> {
    models::Rec<Merit> merit;
    // The student's own items, kept as the decoded objects; read them with models::valueAt.
    models::JsonList customMeritItems;
    // Empty when the student has no daily record of this book yet.
    models::Rec<Last_merit_grade> lastMeritGrade;
    models::List<Merits> merits;
    models::Rec<User> user;

    static constexpr auto fields() {
        return std::tuple{models::field("merit", &MyMerit::merit),
                          models::field("custom_merit_items", &MyMerit::customMeritItems),
                          models::field("last_merit_grade", &MyMerit::lastMeritGrade),
                          models::field("merits", &MyMerit::merits), models::field("user", &MyMerit::user)};
    }
    bool operator==(const MyMerit&) const = default;
};

}  // namespace my_merit

// The readers and writers of these records are compiled once, in my_merit.cpp.
extern template struct models::Record<my_merit::MyMerit>;
