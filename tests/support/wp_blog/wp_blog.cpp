/*
 * Answers a blog's post list and media lookups from the vectors a test fills in. The routes hand
 * each request to postsPage or mediaItem, which read those vectors at that moment, so posts
 * changed after install show up in the next answer. Both build their JSON through the free
 * functions here and send it through reply; errors take the same way through refusal. Nothing is
 * cached or changed while answering.
 */
#include "wp_blog.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace wp_blog {

using loopback_http::Request;
using loopback_http::Response;

namespace {

// dump() throws on text that is not valid UTF-8, so titles and contents have to be UTF-8.
Response reply(const Json& body, int status = 200, QByteArray reason = "OK") {
    return Response::withContentType("application/json; charset=UTF-8",
                                     QByteArray::fromStdString(body.dump()), status, std::move(reason));
}

// The status goes out twice, in the status line and in the body under data.status, so both come
// from one argument.
Response refusal(const char* code, const std::string& message, int status, QByteArray reason) {
    return reply({{"code", code}, {"message", message}, {"data", {{"status", status}}}}, status,
                 std::move(reason));
}

// A query number as WordPress reads it: absent gives the default, anything else its integer value.
std::optional<int> number(const QUrlQuery& query, const QString& key, int fallback) {
    if (!query.hasQueryItem(key)) return fallback;
    bool ok = false;
    const int value = query.queryItemValue(key, QUrl::FullyDecoded).toInt(&ok);
    // Text that is no integer, an empty value included, gives nullopt, which postsPage turns into
    // a 400 and does not replace by the default.
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

// One timestamp serves as date and modification date, in local and GMT form alike, and the excerpt
// repeats the whole content. The guid keeps the "?p=" form even when the post has a link of its
// own.
Json postJson(const Post& p, const QString& siteUrl) {
    const std::string id = std::to_string(p.id);
    const std::string link = p.link ? *p.link : siteUrl.toStdString() + "/?p=" + id;
    return Json{{"id", p.id},
                {"date", p.modifiedGmt},
                {"date_gmt", p.modifiedGmt},
                {"guid", {{"rendered", siteUrl.toStdString() + "/?p=" + id}}},
                {"modified", p.modifiedGmt},
                {"modified_gmt", p.modifiedGmt},
                {"slug", "post-" + id},
                {"status", "publish"},
                {"type", "post"},
                {"link", link},
                {"title", {{"rendered", p.title}}},
                {"content", {{"rendered", p.content}, {"protected", false}}},
                {"excerpt", {{"rendered", p.content}, {"protected", false}}},
                {"author", 1},
                {"featured_media", p.featuredMedia},
                {"comment_status", "open"},
                {"sticky", false},
                {"format", "standard"},
                {"categories", {1}},
                {"tags", Json::array()}};
}

Json mediaJson(const Media& m) {
    const std::string id = std::to_string(m.id);
    return Json{{"id", m.id},
                {"date", "2026-12-01T00:00:00"},
                {"slug", "media-" + id},
                {"type", "attachment"},
                {"link", m.address},
                {"title", {{"rendered", "media-" + id}}},
                {"media_type", "image"},
                {"mime_type", "image/png"},
                {"source_url", m.address},
                {"guid", {{"rendered", m.address}}}};
}

std::vector<Post> numberedPosts(int count) {
    // One post an hour, counting back from the newest.
    const QDateTime newest(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC);
    std::vector<Post> posts;
    for (int i = 1; i <= count; ++i) {
        Post p;
        p.id = i;
        // Post 1 is an hour before `newest`, at 11:00, post 2 at 10:00 and post 12 at midnight.
        // The LL factor keeps the product in 64 bits.
        p.modifiedGmt = newest.addSecs(-3600LL * i).toString("yyyy-MM-ddTHH:mm:ss").toStdString();
        p.title = "Post " + std::to_string(i);
        p.content = "<p>Post " + std::to_string(i) + "</p>";
        p.featuredMedia = i;
        posts.push_back(std::move(p));
    }
    return posts;
}

Response Blog::postsPage(const Request& r, const QString& siteUrl) const {
    const QUrlQuery query = r.query();
    const std::optional<int> perPage = number(query, "per_page", 10);
    const std::optional<int> page = number(query, "page", 1);
    if (!perPage || *perPage < 1 || *perPage > 100)
        return refusal("rest_invalid_param", "无效参数：per_page", 400, "Bad Request");
    if (!page || *page < 1) return refusal("rest_invalid_param", "无效参数：page", 400, "Bad Request");

    // Sorting pointers leaves `posts` in the caller's order and copies no post. They stay valid
    // because nothing changes the vector during the call.
    std::vector<const Post*> ordered;
    for (const Post& p : posts) ordered.push_back(&p);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Post* a, const Post* b) {
        // Timestamps of this fixed format sort as text in time order. Of two posts with the same
        // time the higher id comes first, so pages do not overlap.
        return a->modifiedGmt != b->modifiedGmt ? a->modifiedGmt > b->modifiedGmt : a->id > b->id;
    });
    const int total = int(ordered.size());
    // Rounds up: 25 posts at 10 a page give (25 + 9) / 10 = 3 pages, and no posts give 0.
    const int pages = (total + *perPage - 1) / *perPage;
    // An empty blog still answers its first page, with nothing on it.
    if (*page > std::max(pages, 1))
        return refusal("rest_post_invalid_page_number", "请求的页码大于总页数。", 400, "Bad Request");

    Json list = Json::array();
    // Page 3 of 25 posts at 10 a page covers the indexes 20 to 24. The page number was checked
    // against the page count above, which also keeps these products small.
    for (int i = (*page - 1) * *perPage; i < std::min(total, *page * *perPage); ++i)
        list.push_back(postJson(*ordered[i], siteUrl));

    // Links to the neighbouring pages, on the address that was asked for.
    QUrl self = QUrl(siteUrl).resolved(QUrl(QString::fromUtf8(r.target)));
    // The old page number is removed before the new one is added, so it appears once; per_page and
    // the other parameters carry over to the neighbouring page.
    auto pageLink = [&](int n) {
        QUrlQuery q(self);
        q.removeAllQueryItems("page");
        q.addQueryItem("page", QString::number(n));
        QUrl link = self;
        link.setQuery(q);
        return "<" + link.toEncoded() + ">";
    };
    QList<QByteArray> links;
    if (*page > 1) links.append(pageLink(*page - 1) + "; rel=\"prev\"");
    if (*page < pages) links.append(pageLink(*page + 1) + "; rel=\"next\"");
    Response response = reply(list);
    response.withHeader("X-WP-Total", QByteArray::number(total))
        .withHeader("X-WP-TotalPages", QByteArray::number(pages));
    if (!links.isEmpty()) response.withHeader("Link", links.join(", "));
    return response;
}

// Ids are compared as text, so "07" does not find item 7, and an id that is no number ends in the
// 404.
Response Blog::mediaItem(const QString& id) const {
    for (const Media& m : media)
        if (QString::number(m.id) == id) return reply(mediaJson(m));
    return refusal("rest_post_invalid_id", "无效的文章 ID。", 404, "Not Found");
}

void Blog::install(loopback_http::Server& server, const QByteArray& api, const QString& siteUrl) {
    server.route("GET", api + "/posts", [this, siteUrl](const Request& r) { return postsPage(r, siteUrl); });
    server.route("GET", api + "/media/{id}", [this](const Request& r) { return mediaItem(r.param("id")); });
}

}  // namespace wp_blog
