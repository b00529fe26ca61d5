#pragma once

// What the lecture halls read from the media catalogue besides a series' media: the category tree
// of a hall and one page of series rows (a category's listing or a keyword search). The catalogue
// operation puts the reply body under "data". The series rows carry only the keys the results list
// shows or hands on, under the key names of the series record (video_play::Subtable).

#include "models/json_record.h"

#include <tuple>

namespace lecture_halls {

using models::Int;
using models::List;
using models::Rec;
using models::Text;

// A category button of a hall group.
struct Category : models::Record<Category> {
    Int tarvoId;
    Text tarvoName;
    static constexpr auto fields() {
        return std::tuple{models::field("TARVO_ID", &Category::tarvoId),
                          models::field("TARVO_NAME", &Category::tarvoName)};
    }
    bool operator==(const Category&) const = default;
};

// A hall group: the second level of the tree, a heading over its categories.
struct HallGroup : models::Record<HallGroup> {
    Text tarvoName;
    List<Category> categories;
    static constexpr auto fields() {
        return std::tuple{models::field("TARVO_NAME", &HallGroup::tarvoName),
                          models::field("categories", &HallGroup::categories)};
    }
    bool operator==(const HallGroup&) const = default;
};

// The top level of the tree, which only groups.
struct HallTop : models::Record<HallTop> {
    List<HallGroup> categories;
    static constexpr auto fields() { return std::tuple{models::field("categories", &HallTop::categories)}; }
    bool operator==(const HallTop&) const = default;
};

struct CategoryTree : models::Record<CategoryTree> {
    List<HallTop> categories;
    static constexpr auto fields() { return std::tuple{models::field("categories", &CategoryTree::categories)}; }
    bool operator==(const CategoryTree&) const = default;
};

struct CategoryTreeReply : models::Record<CategoryTreeReply> {
    Rec<CategoryTree> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &CategoryTreeReply::data)}; }
    bool operator==(const CategoryTreeReply&) const = default;
};

// One series of a listing.
struct SeriesRow : models::Record<SeriesRow> {
    Text titlealt;
    Int numbers;
    Text speechdate;
    Text menuidparent;
    Int menuidchild;
    Int mp4;
    Text voice;
    Text speechplace;
    Int id;
    static constexpr auto fields() {
        return std::tuple{models::field("titlealt", &SeriesRow::titlealt),
                          models::field("numbers", &SeriesRow::numbers),
                          models::field("speechdate", &SeriesRow::speechdate),
                          models::field("menuidparent", &SeriesRow::menuidparent),
                          models::field("menuidchild", &SeriesRow::menuidchild),
                          models::field("mp4", &SeriesRow::mp4),
                          models::field("voice", &SeriesRow::voice),
                          models::field("speechplace", &SeriesRow::speechplace),
                          models::field("id", &SeriesRow::id)};
    }
    bool operator==(const SeriesRow&) const = default;
};

// The page of series: "sutables" (sic) holds the rows under "data".
struct SeriesPage : models::Record<SeriesPage> {
    List<SeriesRow> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &SeriesPage::data)}; }
    bool operator==(const SeriesPage&) const = default;
};

struct SeriesList : models::Record<SeriesList> {
    Rec<SeriesPage> sutables;
    static constexpr auto fields() { return std::tuple{models::field("sutables", &SeriesList::sutables)}; }
    bool operator==(const SeriesList&) const = default;
};

struct SeriesListReply : models::Record<SeriesListReply> {
    Rec<SeriesList> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &SeriesListReply::data)}; }
    bool operator==(const SeriesListReply&) const = default;
};

}  // namespace lecture_halls

// The readers and writers of these records are compiled once, in lecture_halls.cpp.
extern template struct models::Record<lecture_halls::Category>;
extern template struct models::Record<lecture_halls::HallGroup>;
extern template struct models::Record<lecture_halls::HallTop>;
extern template struct models::Record<lecture_halls::CategoryTree>;
extern template struct models::Record<lecture_halls::CategoryTreeReply>;
extern template struct models::Record<lecture_halls::SeriesRow>;
extern template struct models::Record<lecture_halls::SeriesPage>;
extern template struct models::Record<lecture_halls::SeriesList>;
extern template struct models::Record<lecture_halls::SeriesListReply>;
