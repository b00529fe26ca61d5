#pragma once

// The lecture pages' tests: the media catalogue on the loopback server under "/api/belrosa/", a
// fake media player service, and stand-ins for the pages a tap opens.

#include "page_test.h"
#include "placeholder_page.h"
#include "platform/media/fake_player.h"
#include "utils/media_players.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lecture_test {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using page_test::reply;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

// A page opened with these arguments asks the catalogue for this path.
struct PathCase {
    const char* name;
    ui::Args args;
    const char* target;
};

// The catalogue's answer and the overlay's errors a page shows for it.
struct FailureCase {
    const char* name;
    std::function<page_test::Response()> answer;
    std::vector<std::string> errors;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class LectureTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        app::setMediaPlayers(&players);
        server.setHandler([](const Request&) { return Response::status(404, "Not Found"); });
    }
    void TearDown() override {
        PageTest::TearDown();
        app::setMediaPlayers(nullptr);
    }

    // Answers every catalogue request with `answer`.
    void catalogueAnswers(Response answer) {
        server.setHandler([answer](const Request&) { return answer; });
    }

    // Answers `route` with a page that only shows its name, so its own start-up does not run.
    void standInFor(const std::string& route) {
        standIn(route, placeholder::page(route, "StandIn"));
    }

    // Opens `route` and waits for its first request to be answered.
    void openAndSettle(const std::string& route, ui::Args args) {
        openRoute(route, std::move(args));
        settleRequests(1);
    }

    // The request targets the catalogue received, as sent.
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const Request& r : server.requests()) out.push_back(r.target.toStdString());
        return out;
    }

    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    std::vector<std::string> loadings() { return tester->overlay().texts(Overlay::Kind::loading); }
    bool overlayLeftUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }

    // The argument map of the last page pushed above the opened one.
    ui::Args lastPushArgs() const {
        const auto push = tester->navigator().lastPush();
        return push ? push->args : ui::Args{};
    }
    std::string lastPushRoute() const {
        const auto push = tester->navigator().lastPush();
        return push ? push->route : std::string();
    }

    platform::media::FakePlayerService players;
};

}  // namespace lecture_test
