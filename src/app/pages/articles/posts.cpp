/*
 * Turns the blog's decoded replies into the rows of the article lists, in two steps. rowsOf checks
 * a page of posts and builds rows that carry only the id of their featured media; withPictures
 * then copies those rows, looking each id up in the map that picturesOf made from the media reply.
 * A post that breaks the expected form stops the whole page with an exception, while an unusable
 * media item merely costs its posts their picture.
 */
#include "pages/articles/posts.h"

#include "utils/day_text.h"
#include "shared/web/web_address.h"
#include "utils/web_text.h"

namespace articles {

std::string shownDate(const std::string& modifiedGmt) {
    const std::optional<DateTimeText> at = readDateTime(modifiedGmt);
    if (!at || !at->hasTime)  // a day alone is no date-time
        throw models::JsonTypeError("modified_gmt", "a date-time");
    // The date as written: a GMT time is not moved into the local day.
    return dayOf(*at, DayOf::written, '/');
}

bool holdsPosts(const PostList& page) {
    return page.data && !page.data->empty();
}

Rows rowsOf(const PostList& page) {
    if (!page.data) throw models::JsonTypeError("data", "a list of posts");
    Rows rows;
    rows.reserve(page.data->size());
    for (std::size_t i = 0; i < page.data->size(); ++i) {
        // The position goes into the error text, so a third post without a title is reported as
        // "data[2].title".
        const std::string at = "data[" + std::to_string(i) + "]";
        const Post& post = models::need((*page.data)[i], at);
        const Rendered& content = models::need(post.content, at + ".content");
        const Rendered& title = models::need(post.title, at + ".title");
        auto row = std::make_shared<ItemState>();
        // Absent scalars fall back to 0 or "", whereas a missing object or date ends the
        // conversion.
        row->id = post.id.value_or(0);
        row->date = shownDate(models::need(post.modifiedGmt, at + ".modified_gmt"));
        row->content = content.rendered.value_or("");
        row->link = post.link.value_or("");
        row->title = plainTextOf(title.rendered.value_or(""));
        row->featuredMedia = post.featuredMedia.value_or(0);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::map<std::int64_t, std::string> picturesOf(const std::vector<MediaItem>& mediaItems) {
    std::map<std::int64_t, std::string> pictures;
    for (const MediaItem& media : mediaItems) {
        if (!media.id || !media.guid || !media.guid->rendered) continue;
        // Where two items share an id, the later one wins.
        if (isWebAddress(*media.guid->rendered, AddressReading::tolerant)) pictures[*media.id] = *media.guid->rendered;
    }
    return pictures;
}

Rows withPictures(const Rows& rows, const std::map<std::int64_t, std::string>& pictures) {
    Rows out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        // Works on a clone, so rows already held by a page state keep their old picture.
        auto next = row->clone();
        const auto found = pictures.find(row->featuredMedia);
        next->image = found == pictures.end() ? std::string() : found->second;
        out.push_back(std::move(next));
    }
    return out;
}

}  // namespace articles
