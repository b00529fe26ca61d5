#pragma once

// What the client reads from a blog's REST interface: a page of posts (the list operation puts
// the reply body, a list of posts, under "data") and the media item of a post's featured picture.

#include "models/json_record.h"

#include <tuple>

namespace blog {

using models::Int;
using models::List;
using models::Rec;
using models::Text;

// A rendered part of a post or a media item: {"rendered": "..."}.
struct Rendered : models::Record<Rendered> {
    Text rendered;
    static constexpr auto fields() { return std::tuple{models::field("rendered", &Rendered::rendered)}; }
};

struct Post : models::Record<Post> {
    Int id;
    Text modifiedGmt;
    Text link;
    Rec<Rendered> content;
    Rec<Rendered> title;
    Int featuredMedia;
    static constexpr auto fields() {
        return std::tuple{models::field("id", &Post::id),       models::field("modified_gmt", &Post::modifiedGmt),
                          models::field("link", &Post::link),   models::field("content", &Post::content),
                          models::field("title", &Post::title), models::field("featured_media", &Post::featuredMedia)};
    }
};

// One page of posts as the list operation yields it.
struct PostList : models::Record<PostList> {
    List<Post> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &PostList::data)}; }
};

struct MediaItem : models::Record<MediaItem> {
    Int id;
    Rec<Rendered> guid;
    static constexpr auto fields() {
        return std::tuple{models::field("id", &MediaItem::id), models::field("guid", &MediaItem::guid)};
    }
};

// One media item as the media operation yields it.
struct MediaReply : models::Record<MediaReply> {
    Rec<MediaItem> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &MediaReply::data)}; }
};

}  // namespace blog

// The readers and writers of these records are compiled once, in blog_posts.cpp.
extern template struct models::Record<blog::Rendered>;
extern template struct models::Record<blog::Post>;
extern template struct models::Record<blog::PostList>;
extern template struct models::Record<blog::MediaItem>;
extern template struct models::Record<blog::MediaReply>;
