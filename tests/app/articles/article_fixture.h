#pragma once

// The article lists on the page-test base, against two blogs on its loopback server that answer as a
// WordPress REST interface does. The clock stands at five past nine in the morning, local time eight
// hours east of UTC.

#include "pages/articles/state.h"
#include "ui/core/tester.h"
#include "ui/core/ui.h"
#include "wp_blog/wp_blog.h"

#include "page_test.h"

#include <QDateTime>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace articles_test {

using loopback_http::Response;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;
using Lines = std::vector<std::string>;

struct ListCase {
    const char* route;
    const char* title;
    QByteArray api;    // the blog's REST root on the test server
    QString sitePath;  // where its posts live
};

inline void PrintTo(const ListCase& list, std::ostream* out) {
    *out << list.route;
}

inline const ListCase kLists[] = {
    {"fine_index_page", "法音宣流", "/blog/wp-json/wp/v2", "/blog"},
    {"culture_index_page", "儒释道文化", "/culture/wp-json/wp/v2", "/culture"},
};

inline std::vector<std::int64_t> ids(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = first; i <= last; ++i) out.push_back(i);
    return out;
}

inline wp_blog::Post newPost(int id, std::string modifiedGmt) {
    return {.id = id,
            .modifiedGmt = std::move(modifiedGmt),
            .title = "Post " + std::to_string(id),
            .content = "<p></p>",
            .featuredMedia = 0,
            .link = std::nullopt};
}

class ArticleTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        clock.setEpochMs(QDateTime(QDate(2026, 12, 15), QTime(1, 5), Qt::UTC).toMSecsSinceEpoch());
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        setenv("TZ", "CST-8", 1);
        tzset();
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.placeholderPicture = placeholder_ =
            server.baseUrl() + "/blog/wp-content/uploads/2021/03/561_b-106x150.jpg";
        platform::setSettings(settings);
        for (const ListCase& list : kLists) {
            const QString site = server.baseUrl() + list.sitePath;
            wp_blog::Blog* blog = &blogs[list.route];
            server.route("GET", list.api + "/posts", [this, blog, site](const loopback_http::Request& r) {
                Response answer = blog->postsPage(r, site);
                const int page = r.query().queryItemValue("page").toInt();
                if (const auto delay = delays.find(page); delay != delays.end())
                    answer.withHeaderDelay(delay->second);
                return answer;
            });
            server.route("GET", list.api + "/media/{id}",
                         [blog](const loopback_http::Request& r) { return blog->mediaItem(r.param("id")); });
        }
    }

    void TearDown() override {
        PageTest::TearDown();
        if (savedTz) {
            setenv("TZ", savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    wp_blog::Blog& blogOf(const ListCase& list) { return blogs[list.route]; }

    // `count` posts, post 1 the newest, each with a picture of its own.
    void fill(wp_blog::Blog& blog, int count) {
        blog.posts = wp_blog::numberedPosts(count);
        blog.media.clear();
        for (int id = 1; id <= count; ++id) blog.media.push_back({.id = id, .address = pictureAddress(id)});
    }
    std::string pictureAddress(int id) const {
        return (server.baseUrl() + "/blog/wp-content/uploads/2026/12/picture-" + QString::number(id) + ".png")
            .toStdString();
    }
    std::string placeholder() const { return placeholder_.toStdString(); }

    // The JSON of one page of ten, as the blog would send it.
    QByteArray pageJson(const wp_blog::Blog& blog, int page) const {
        loopback_http::Request r;
        r.target = "/x/posts?per_page=10&page=" + QByteArray::number(page) + "&orderby=date";
        return blog.postsPage(r, server.baseUrl() + "/x").body;
    }

    // Opens the list and waits until its opening load has ended.
    void openList(const ListCase& list) {
        openRoute(list.route);
        settle();
    }

    // Waits until the list has done what it was asked: neither the loading overlay nor a refresh
    // or a load of the list runs (each starts before the call that asks for it returns).
    void settle() {
        testing_support::waitUntil([&] {
            tester->settle();
            const auto& overlay = tester->overlay().current();
            const auto state = listState();
            return !(overlay && overlay->kind == Overlay::Kind::loading) && state &&
                   !state->refreshController->isRefreshing() && !state->refreshController->isLoading();
        });
        tester->settle();
    }

    std::shared_ptr<articles::ArticleListState> listState() const {
        return dynamic_cast<fw::PageInstance*>(tester->navigator().topPage())
                   ? topState<articles::ArticleListState>()
                   : nullptr;
    }

    // The posts on screen, by id, in their order.
    std::vector<std::int64_t> shownIds() {
        std::vector<std::int64_t> out;
        for (const ui::Node* card : tester->findAll(byKind(ui::kinds::card)))
            out.push_back(std::stoll(card->key.substr(4)));  // "post<id>"
        return out;
    }
    // The picture a row shows, and what shows while it loads or when it fails.
    std::string pictureOf(int id) { return images(id).at(0); }
    std::string placeholderOf(int id) { return images(id).at(1); }
    std::vector<std::string> images(int id) {
        std::vector<std::string> out;
        for (const ui::Node* n :
             tester->findAll(inside(byKey("post" + std::to_string(id)), byKind(ui::kinds::image))))
            out.push_back(n->get<ui::ImageProps>().source.path);
        return out;
    }

    Lines header() { return indicator("refreshHeader"); }
    Lines footer() { return indicator("refreshFooter"); }
    Lines indicator(const std::string& key) {
        return tester->exists(byKey(key)) ? tester->textsIn(byKey(key)) : Lines{};
    }

    QList<loopback_http::Request> postRequests(const ListCase& list) const {
        return requestsTo(list.api + "/posts");
    }
    QList<loopback_http::Request> mediaRequests(const ListCase& list) const {
        QList<loopback_http::Request> out;
        for (const auto& r : server.requests())
            if (r.path().startsWith(list.api + "/media/")) out << r;
        return out;
    }
    // A fresh screen for the next round of a test.
    void resetTester() {
        tester = std::make_unique<ui::test::Tester>();
        Toast::setToasts(&tester->toasts());
        tester->navigator().setRoutes(routeGenerator());
        server.clearRequests();
        delays.clear();
    }

    std::optional<std::string> savedTz;
    QString placeholder_;
    std::map<std::string, wp_blog::Blog> blogs;       // by route
    std::map<int, std::chrono::milliseconds> delays;  // how late each page number is answered
};

}  // namespace articles_test
