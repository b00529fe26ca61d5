#pragma once

// What the two article lists read from a blog's REST interface: one row per post, and the
// pictures of the posts' featured media.

#include "framework/component.h"
#include "models/blog/blog_posts.h"
#include "models/json_record.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace articles {

using Json = nlohmann::ordered_json;

// One post on screen.
struct ItemState : fw::Cloneable<ItemState> {
    std::int64_t id = 0;
    std::string date;     // "2021/03/05": the day the post was last changed, as the blog gives it
    std::string content;  // rendered HTML, not shown
    std::string link;     // opened in the browser on a tap
    std::string title;    // as a reader sees it: character references decoded
    std::int64_t featuredMedia = 0;
    std::string image;  // the picture's address; empty: the placeholder picture
};

using Rows = std::vector<std::shared_ptr<ItemState>>;

using blog::MediaItem;
using blog::MediaReply;
using blog::Post;
using blog::PostList;
using blog::Rendered;

// The rows of one page of posts, in the blog's order, without pictures yet. Throws
// (models::JsonTypeError) when the page cannot be shown: a post that is no object, a post without
// its "content" or "title" object or without a "modified_gmt" that reads as a date-time. (A value
// of another kind fails already when the reply is read into a PostList.)
Rows rowsOf(const PostList& page);
// Whether a page holds any post (a blog past its last post answers with none).
bool holdsPosts(const PostList& page);

// "2021-03-05T23:30:00" as the lists show it: "2021/03/05". Throws (models::JsonTypeError) when it
// is no date-time.
std::string shownDate(const std::string& modifiedGmt);

// Picture addresses by media id, from the media items that could be read; an item without its id
// or address (or whose address may not be loaded) is left out, so its posts show the placeholder.
std::map<std::int64_t, std::string> picturesOf(const std::vector<MediaItem>& mediaItems);

// Copies of the rows with their pictures.
Rows withPictures(const Rows& rows, const std::map<std::int64_t, std::string>& pictures);

}  // namespace articles
