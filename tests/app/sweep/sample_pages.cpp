/*
 * Prepares each sweep test so that pages load from an in-process sample service and start out
 * signed in. SetUp installs the service's routes on `sample`, points the settings at its roots,
 * and lets `server` pass requests to answer(), which asks `sample`. The sign-in comes last because
 * it needs those routes, and resolved() also needs the service in place.
 */
#include "sample_pages.h"

#include "utils/lesson_media.h"
#include "utils/media_players.h"

namespace sweep {

using page_test::Json;
using page_test::Request;
using page_test::Response;

void SamplePagesTest::SetUp() {
    PageTest::SetUp();
    service.emplace(sample_service::Options{.site = server.baseUrl()});
    service->install(sample);
    const sample_service::Roots& roots = service->roots();
    platform::Settings s = settingsFor(server.baseUrl());
    s.serviceBaseUrl = roots.college;
    s.meritRuleUrl = roots.college + "/auth/merit_rule";
    s.meritExplanationUrl = roots.college + "/auth/merit_explanation";
    s.catalogueRoot = roots.catalogue;
    s.fineBlogRoot = roots.fineBlog;
    s.cultureBlogRoot = roots.cultureBlog;
    platform::setSettings(s);
    WebApi::_resetForTests();
    server.setHandler([this](const Request& r) { return answer(r); });
    app::setMediaPlayers(&players);
    app::setWakeLock(&wake);
    signInToSample();
}

void SamplePagesTest::TearDown() {
    // The base class is torn down while the fake players and wake lock are still set.
    PageTest::TearDown();
    app::setMediaPlayers(nullptr);
    app::setWakeLock(nullptr);
}

void SamplePagesTest::signInToSample() {
    Request login;
    login.method = "POST";
    // Cutting the server's base URL off the college root leaves a path: a root ending in
    // /college/api gives "/college/api/auth/login".
    login.target = service->roots().college.mid(server.baseUrl().size()).toUtf8() + "/auth/login";
    login.version = "HTTP/1.1";
    login.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    login.body = QByteArray("account=") + sample_service::kStudent.account +
                 "&password=" + sample_service::kStudent.password;
    // Asked directly, so the sign-in is no request to `server`.
    const Response answer = sample.respond(login);
    const Json reply = Json::parse(answer.body.toStdString());
    Json record = reply.at("user");
    record["access_token"] = reply.at("access_token");
    record["token_type"] = "bearer";
    record["expires_in"] = page_test::kStart + 3'600'000;
    record["code"] = 200;
    // The stored record decides which keys exist: the reply fills those it shares, its other keys
    // are dropped, and a key it lacks keeps the default.
    Json ordered = page_test::storedRecord(page_test::kStart + 3'600'000);
    for (auto& [key, value] : ordered.items())
        if (record.contains(key)) value = record[key];
    signIn(ordered);
}

Response SamplePagesTest::answer(const Request& r) {
    Request request = r;
    Response reply = sample.respond(request);
    if (request.path().endsWith("/auth/appupdate") && reply.code == 200) {
        Json body = Json::parse(reply.body.toStdString());
        body["data"]["windName"] = "2.0.1";
        body["data"]["name"] = "2.0.1";
        reply.body = QByteArray::fromStdString(body.dump());
    }
    return reply;
}

ui::Args SamplePagesTest::resolved(ui::Args args) const {
    for (auto& [key, value] : args) {
        const std::string* text = value.get<std::string>();
        // A value that is not a string gives null and stays as it is. "blog:/?p=301" becomes the
        // blog root up to "/wp-json" plus "/?p=301".
        if (text && text->starts_with("college:"))
            value = service->roots().college.toStdString() + text->substr(std::string("college:").size());
        else if (text && text->starts_with("blog:"))  // the first blog site's pages
            value = service->roots().fineBlog.section("/wp-json", 0, 0).toStdString() +
                    text->substr(std::string("blog:").size());
    }
    return args;
}

}  // namespace sweep
