// Reading a blog's posts and media items into the article lists' rows.

#include "pages/articles/posts.h"
#include "shared/web/web_address.h"
#include "utils/web_text.h"

#include <gtest/gtest.h>

namespace {

using articles::Json;

// The rows of a list reply's body, read as the page reads it.
articles::Rows rowsOf(const Json& body) {
    return articles::rowsOf(articles::PostList::fromJson(Json{{"data", body}}));
}

// Builds a well-formed post and lays `overrides` over its top-level members. A null value takes
// the member out, any other value replaces or adds it: post({{"id", 8}}) changes only the id,
// while post({{"id", nullptr}}) has no "id" at all. A post with a literal null in a member
// therefore cannot be made with this helper.
Json post(Json overrides = Json::object()) {
    Json p = {{"id", 7},
              {"modified_gmt", "2021-03-05T23:30:00"},
              {"link", "https://blog.example/?p=7"},
              {"content", {{"rendered", "<p>正文</p>"}}},
              {"title", {{"rendered", "标题"}}},
              {"featured_media", 40}};
    for (auto& [k, v] : overrides.items()) {
        if (v.is_null()) {
            p.erase(k);
        } else {
            // The member is replaced whole, not merged, so an override of "title" has to bring its
            // own "rendered" object.
            p[k] = v;
        }
    }
    return p;
}

// Three posts go in: a complete one, one whose title holds character references, and one without
// "id" and "link". The rows must come out in that same order.
TEST(Posts, RowsKeepTheBlogsOrderAndShowTheDateAndADecodedTitle) {
    const articles::Rows rows = rowsOf(Json::array(
        {post(), post({{"id", 8}, {"title", {{"rendered", "念佛与生活 &#8211; 讲座摘录 &amp; 问答"}}}}),
         post({{"id", nullptr}, {"link", nullptr}, {"featured_media", 0}})}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->id, 7);
    // The post was modified at 23:30, so a shift of half an hour or more to the east would already
    // show 2021/03/06 here.
    EXPECT_EQ(rows[0]->date, "2021/03/05");  // the blog's own day, not moved into local time
    EXPECT_EQ(rows[0]->title, "标题");
    EXPECT_EQ(rows[0]->content, "<p>正文</p>");
    EXPECT_EQ(rows[0]->link, "https://blog.example/?p=7");
    EXPECT_EQ(rows[0]->featuredMedia, 40);
    // Reading the posts leaves the picture empty even when featured_media names one (40 here);
    // withPictures fills it in later from the media items.
    EXPECT_EQ(rows[0]->image, "");
    EXPECT_EQ(rows[1]->title, "念佛与生活 – 讲座摘录 & 问答");
    EXPECT_EQ(rows[2]->id, 0);  // absent: empty values, still a row
    EXPECT_EQ(rows[2]->link, "");
    EXPECT_EQ(rows[2]->featuredMedia, 0);
    // A blog without posts is a readable reply: it gives no rows and does not throw.
    EXPECT_TRUE(rowsOf(Json::array()).empty());
}

// Reading is all or nothing. In the third body a good post stands before the number 3, and still
// no rows come back. A missing "id" or "link" is accepted in the test above, but an "id" of the
// wrong kind fails here.
TEST(Posts, RepliesThatCannotBeReadFailTheWholePage) {
    const struct Case {
        const char* what;
        Json body;
    } cases[] = {
        {"an object instead of a list", Json{{"code", "rest_no_route"}}},
        {"a text", Json("<html>")},
        {"a post that is no object", Json::array({post(), 3})},
        {"no content", Json::array({post({{"content", nullptr}})})},
        {"no title", Json::array({post({{"title", nullptr}})})},
        {"no modified_gmt", Json::array({post({{"modified_gmt", nullptr}})})},
        {"a modified_gmt that is no date-time", Json::array({post({{"modified_gmt", "yesterday"}})})},
        {"a day without a time", Json::array({post({{"modified_gmt", "2021-03-05"}})})},
        {"an id as text", Json::array({post({{"id", "7"}})})},
        {"a title of another kind", Json::array({post({{"title", {{"rendered", 5}}}})})},
        {"a featured_media of another kind", Json::array({post({{"featured_media", "40"}})})},
    };
    // Another exception type would fail the check as well: callers that catch JsonTypeError depend
    // on exactly this one.
    for (const Case& c : cases) EXPECT_THROW(rowsOf(c.body), models::JsonTypeError) << c.what;
}

// Of the seven items only the first may give a picture. The others have an empty, non-web or
// relative address, no guid, or no usable id. Only the final map is compared, so the test does not
// settle whether reading or picturesOf drops a given item.
TEST(Posts, PicturesComeFromReadableMediaItemsWithLoadableAddresses) {
    const std::vector<Json> media = {
        {{"id", 1},
         {"guid", {{"rendered", "https://blog.example/wp-content/uploads/2026/12/冬日-300x300.png"}}}},
        {{"id", 2}, {"guid", {{"rendered", ""}}}},
        {{"id", 3}, {"guid", {{"rendered", "javascript:alert(1)"}}}},
        {{"id", 4}, {"guid", {{"rendered", "/wp-content/uploads/a.png"}}}},
        {{"id", 5}},                                                 // no guid
        {{"id", "6"}, {"guid", {{"rendered", "https://x/a.png"}}}},  // an id of another kind
        {{"code", "rest_post_invalid_id"}},
    };
    // Read as the page reads each media reply: an item that cannot be read is left out.
    std::vector<articles::MediaItem> readable;
    // Each item has its own try block, so one that throws costs only itself; a try around the
    // whole loop would lose the items after it.
    for (const Json& item : media) {
        try {
            const auto reply = articles::MediaReply::fromJson(Json{{"data", item}});
            // A reply can also be read without an exception and yet hold no item, so `data` is
            // checked before it is dereferenced.
            if (reply.data) readable.push_back(*reply.data);
        } catch (const models::JsonTypeError&) {
        }
    }
    const auto pictures = articles::picturesOf(readable);
    EXPECT_EQ(pictures, (std::map<std::int64_t, std::string>{
                            {1, "https://blog.example/wp-content/uploads/2026/12/冬日-300x300.png"}}));

    // Makes a row that carries nothing but the id of its featured picture, the one member that
    // matching needs.
    auto row = [](std::int64_t media) {
        auto r = std::make_shared<articles::ItemState>();
        r->featuredMedia = media;
        return r;
    };
    // Covers a known picture twice, no picture (0), and an id (2) whose media item had an empty
    // address and so is missing from the map.
    const articles::Rows rows = {row(1), row(0), row(1), row(2)};
    const articles::Rows shown = articles::withPictures(rows, pictures);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->image, pictures.at(1));
    EXPECT_EQ(shown[1]->image, "");              // no featured picture
    EXPECT_EQ(shown[2]->image, pictures.at(1));  // two posts, one picture
    EXPECT_EQ(shown[3]->image, "");
    // Rows are held by shared pointers, so copying the container alone would not be enough:
    // writing through a copied pointer would show up here.
    EXPECT_EQ(rows[0]->image, "");  // the rows handed in stay as they were
}

TEST(WebText, AddressesThatMayBeOpenedOrLoaded) {
    const struct Case {
        const char* address;
        bool web;
    } cases[] = {
        {"https://blog.example/?p=1", true},
        {"HTTP://Blog.Example/a", true},
        {"http://127.0.0.1:8765/fine/blog/wp-content/uploads/2026/12/冬日-300x300.png", true},
        {"", false},
        {"/fine/blog/?p=1", false},
        {"//blog.example/?p=1", false},
        {"http:///p=1", false},
        {"http:blog", false},
        {"ftp://blog.example/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:a@b.c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address, AddressReading::tolerant), c.web) << c.address;
}

TEST(WebText, PlainTextDecodesReferencesAndDropsTags) {
    EXPECT_EQ(plainTextOf("&#8220;和而不同&#8221;"), "“和而不同”");
    // Tags have to go before the references are decoded. In the other order "&lt;古&gt;" would
    // first become "<古>" and then be dropped as a tag.
    EXPECT_EQ(plainTextOf("礼&amp;乐 &lt;古&gt; &hellip;"), "礼&乐 <古> …");
    EXPECT_EQ(plainTextOf("<em>要</em>  领"), "要 领");
    EXPECT_EQ(plainTextOf(""), "");
}

}  // namespace
