#pragma once

// Key tables that the merit model files share under their own class names.

#include <tuple>

#include "models/json_record.h"

namespace models::merit {

// A merit book in a list.
struct BookSummaryMembers {
    Int id;
    Text name;
    Text img;
    Text createdAt;
    Text updatedAt;
    bool operator==(const BookSummaryMembers&) const = default;
};

template <class R>
constexpr auto bookSummaryFields() {
    return std::tuple{field("id", &R::id), field("name", &R::name), field("img", &R::img),
                      field("created_at", &R::createdAt), field("updated_at", &R::updatedAt)};
}

struct BookSummary : Record<BookSummary>, BookSummaryMembers {
    static constexpr auto fields() { return bookSummaryFields<BookSummary>(); }
    bool operator==(const BookSummary&) const = default;
};

// One check item of a book or of an item group.
struct CheckItem : Record<CheckItem> {
    Int id;
    Int merit;
    Int group;
    Text item;
    Text createdAt;
    Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{field("id", &CheckItem::id),
                          field("merit", &CheckItem::merit),
                          field("group", &CheckItem::group),
                          field("item", &CheckItem::item),
                          field("created_at", &CheckItem::createdAt),
                          field("updated_at", &CheckItem::updatedAt)};
    }
    bool operator==(const CheckItem&) const = default;
};

struct ItemGroup : Record<ItemGroup> {
    Int id;
    Int merit;
    Text name;
    Text createdAt;
    Text updatedAt;
    List<CheckItem> item;

    static constexpr auto fields() {
        return std::tuple{field("id", &ItemGroup::id),
                          field("merit", &ItemGroup::merit),
                          field("name", &ItemGroup::name),
                          field("created_at", &ItemGroup::createdAt),
                          field("updated_at", &ItemGroup::updatedAt),
                          field("item", &ItemGroup::item)};
    }
    bool operator==(const ItemGroup&) const = default;
};

// A merit book with its item groups and the items directly under it.
struct Book : Record<Book>, BookSummaryMembers {
    List<ItemGroup> itemGroup;
    List<CheckItem> item;

    static constexpr auto fields() {
        return std::tuple_cat(bookSummaryFields<Book>(),
                              std::tuple{field("item_group", &Book::itemGroup), field("item", &Book::item)});
    }
    bool operator==(const Book&) const = default;
};

// One stored day: its score and the ids of the items done ("yes") and not done ("no"), each in
// decimal and followed by ";".
struct DailyRecord : Record<DailyRecord> {
    Int id;
    Int merit;
    Int student;
    Int grade;
    Text yes;
    Text no;
    Text createdAt;
    Text updatedAt;

    static constexpr auto fields() {
        return std::tuple{field("id", &DailyRecord::id),
                          field("merit", &DailyRecord::merit),
                          field("student", &DailyRecord::student),
                          field("grade", &DailyRecord::grade),
                          field("yes", &DailyRecord::yes),
                          field("no", &DailyRecord::no),
                          field("created_at", &DailyRecord::createdAt),
                          field("updated_at", &DailyRecord::updatedAt)};
    }
    bool operator==(const DailyRecord&) const = default;
};

// A rule document's title and address.
struct Link : Record<Link> {
    Text title;
    Text href;

    static constexpr auto fields() {
        return std::tuple{field("title", &Link::title), field("href", &Link::href)};
    }
    bool operator==(const Link&) const = default;
};

}  // namespace models::merit

// The readers and writers of these records are compiled once, in merit_shapes.cpp.
extern template struct models::Record<models::merit::BookSummary>;
extern template struct models::Record<models::merit::CheckItem>;
extern template struct models::Record<models::merit::ItemGroup>;
extern template struct models::Record<models::merit::Book>;
extern template struct models::Record<models::merit::DailyRecord>;
extern template struct models::Record<models::merit::Link>;
