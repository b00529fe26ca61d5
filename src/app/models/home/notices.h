#pragma once

// The notices reply of the college service ("/auth/news"): the notices sit under "data" →
// "news_list" → "data", each with its id, view count, creation time, type, title and content.

#include "models/json_record.h"

#include <tuple>

namespace notices {

using models::Int;
using models::List;
using models::Rec;
using models::Text;

struct Notice : models::Record<Notice> {
    Int id;
    Int watched;
    Text createdAt;
    Int type;
    Text title;
    Text content;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Notice::id),
                          models::field("watched", &Notice::watched),
                          models::field("created_at", &Notice::createdAt),
                          models::field("type", &Notice::type),
                          models::field("title", &Notice::title),
                          models::field("content", &Notice::content)};
    }
    bool operator==(const Notice&) const = default;
};

// "news_list": one page of notices.
struct NewsPage : models::Record<NewsPage> {
    List<Notice> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &NewsPage::data)}; }
    bool operator==(const NewsPage&) const = default;
};

struct NewsData : models::Record<NewsData> {
    Rec<NewsPage> newsList;

    static constexpr auto fields() { return std::tuple{models::field("news_list", &NewsData::newsList)}; }
    bool operator==(const NewsData&) const = default;
};

// The whole reply body.
struct NoticeList : models::Record<NoticeList> {
    Rec<NewsData> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &NoticeList::data)}; }
    bool operator==(const NoticeList&) const = default;

    // The notices in the reply's order (a null element stays an empty place); a reply without the
    // list is a JsonTypeError.
    const std::vector<std::optional<Notice>>& notices() const {
        return models::need(models::need(models::need(data, "data").newsList, "data.news_list").data,
                            "data.news_list.data");
    }
};

// The reply of one notice ("/auth/shownews/<id>"): the notice under "data".
struct NoticeDetail : models::Record<NoticeDetail> {
    Rec<Notice> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &NoticeDetail::data)}; }
    bool operator==(const NoticeDetail&) const = default;
};

}  // namespace notices

// The readers and writers of these records are compiled once, in notices.cpp.
extern template struct models::Record<notices::Notice>;
extern template struct models::Record<notices::NewsPage>;
extern template struct models::Record<notices::NewsData>;
extern template struct models::Record<notices::NoticeList>;
extern template struct models::Record<notices::NoticeDetail>;
