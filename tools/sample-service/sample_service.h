#pragma once

// A local stand-in of the college's REST service, the media catalogue and the two blog sites,
// all on one loopback port (plain HTTP, and TLS on the same port for the media addresses that
// the client always opens with "https:"). Sample data comes from data/*.json (compiled in as
// resources); what the client writes (posts, replies, reports, ticks, choices) changes the
// in-memory copy until the service stops.
//
//   loopback_http::Server server;
//   server.listen(identity, 8765, loopback_http::TlsMode::PlainOrTls);
//   sample_service::SampleService service({.site = server.baseUrl(false), ...});
//   service.install(server);

#include "loopback_http/server.h"
#include "wp_blog/wp_blog.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <map>
#include <set>

namespace sample_service {

using Json = nlohmann::ordered_json;

struct Options {
    QString site;      // "http://127.0.0.1:8765": the address everything is served under
    QString mediaDir;  // directory holding the clips of assets.h; empty or missing files give 404
    // A switch for tests: while a file of this name exists, every sign-out is refused with "500
    // Internal Server Error" and its token stays valid. Empty: sign-outs are never refused.
    QString refuseLogoutWhile = {};
};

// The address roots the client's settings point at, derived from the site address.
struct Roots {
    QString college;      // base URL of the REST service, ends in "/api"
    QString catalogue;    // media catalogue API root, ends in "/api/belrosa/"
    QString fineBlog;     // first blog site's API root, ends in "/blog/wp-json/wp/v2"
    QString cultureBlog;  // second blog site's API root, ends in "/wp-json/wp/v2"
    QString webSite;      // the college's web site (introduction page, rule documents)
    QString media;        // https address of the media files
};
Roots rootsFor(const QString& site);

// The sample accounts (also in data/college.json).
struct Account {
    const char* account;
    const char* password;
};
inline constexpr Account kStudent{"20260001", "sample-pass"};
inline constexpr Account kGuest{"GU00001", "246810"};

class SampleService {
  public:
    explicit SampleService(Options options);

    // Adds the routes of every service to `server`; unknown paths answer 404.
    void install(loopback_http::Server& server);

    const Roots& roots() const { return roots_; }

  private:
    using Request = loopback_http::Request;
    using Response = loopback_http::Response;
    using Authed = std::function<Response(const Request&, Json& student)>;

    Json load(const char* resource) const;
    void installCollege(loopback_http::Server& server);
    void installCatalogue(loopback_http::Server& server);
    void installBlogs(loopback_http::Server& server);
    void installFiles(loopback_http::Server& server);

    // Wraps a handler that needs a valid bearer token; `write` handlers refuse the guest.
    loopback_http::Handler authed(Authed handler, bool write = false);
    QString issueToken(int studentId);

    // Reply pieces of the college service.
    Json* student(int id);
    Json* course(int id);
    Json* unit(int id);
    Json level(int id) const;
    Json profile(const Json& student) const;
    Json shortProfile(const Json& student) const;
    Json account(const Json& student, Json data) const;
    Json userRecord(const Json& student) const;
    Json author(int id);
    Json content(const Json& course) const;
    Json episodeMedium(const Json& course, const Json& episode) const;
    Json contentWithMedia(const Json& course) const;
    Json courseShape(const Json& course) const;
    Json unitShape(const Json& unit) const;
    Json enrolledUnit(const Json& unit);
    Json line(int hostId) const;
    Json classroom(Json& student, int hostId);
    Json post(const Json& post, bool repliesWithAuthors);
    Json discussPage(Json& student, std::vector<const Json*> posts, int page, int perPage,
                     const QString& type, const QString& search, const QString& path);
    Json meritSummary(const Json& book) const;
    Json meritBook(const Json& book) const;
    Json ownItems(int studentId, int bookId) const;
    Json* meritBookById(int id);
    std::set<qint64> meritItemIds(const Json& book, int studentId) const;
    Json electiveAnswer(Json& student);
    QByteArray scoreReport(const Json& student, bool wholeHistory);

    Options options_;
    Roots roots_;
    Json college_;
    Json catalogue_;
    Json blogs_;
    std::map<QString, int> tokens_;  // access token -> student id
    std::map<int, int> lineOf_;      // student id -> media line in use
    int nextId_ = 10000;
    // The two blog sites' REST interfaces, by "fine" and "culture".
    std::map<std::string, wp_blog::Blog> blogSites_;
};

}  // namespace sample_service
