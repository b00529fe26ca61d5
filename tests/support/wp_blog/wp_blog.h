#pragma once

// A blog site's REST interface as WordPress (REST API version 2) answers it, on a loopback server:
//
//   GET <api>/posts?per_page=&page=&orderby=date   the newest posts first, one page of them, with
//       the headers "X-WP-Total", "X-WP-TotalPages" and "Link" (rel="prev"/"next"); a page past the
//       last one is refused with 400 and the code "rest_post_invalid_page_number", a page size
//       outside 1 to 100 or a page below 1 with 400 and "rest_invalid_param".
//   GET <api>/media/<id>                           one media item; 404 "rest_post_invalid_id" for an
//       unknown id (among them 0, which a post without a featured picture names).
//
// Titles and contents are served as given, so a test can hand it HTML character references as
// a real site renders them ("&#8211;", "&amp;"); picture addresses too, raw Chinese included.
//
//   wp_blog::Blog blog;
//   blog.posts = wp_blog::numberedPosts(25);
//   blog.install(server, "/blog/wp-json/wp/v2", server.baseUrl() + "/blog");

#include "loopback_http/server.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wp_blog {

using Json = nlohmann::ordered_json;

struct Post {
    int id = 0;
    std::string modifiedGmt;          // "2026-12-05T23:30:00"; also the post's date, which orders the list
    std::string title;                // rendered HTML
    std::string content;              // rendered HTML
    int featuredMedia = 0;            // 0: no featured picture
    std::optional<std::string> link;  // unset: "<site>/?p=<id>"
};

struct Media {
    int id = 0;
    std::string address;  // its "guid" and "source_url"; "" as some sites have it
};

// The JSON of a post and of a media item as the site sends them.
Json postJson(const Post& post, const QString& siteUrl);
Json mediaJson(const Media& media);

// `count` posts with ids 1 to count, post 1 the newest, each naming the media item of its own id
// (which is not added to `media`).
std::vector<Post> numberedPosts(int count);

class Blog {
  public:
    std::vector<Post> posts;  // in any order
    std::vector<Media> media;

    // Adds the two routes under `api` (the REST root's path, e.g. "/wp-json/wp/v2"); links point
    // under `siteUrl`. The blog must outlive the server's use of the routes.
    void install(loopback_http::Server& server, const QByteArray& api, const QString& siteUrl);

    // The answers themselves, for callers that route on their own.
    loopback_http::Response postsPage(const loopback_http::Request& request, const QString& siteUrl) const;
    loopback_http::Response mediaItem(const QString& id) const;
};

}  // namespace wp_blog
