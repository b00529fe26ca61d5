#pragma once

// The course pages' tests: the college service's course replies as the sample student's
// classroom would give them (built in lesson_fixture.cpp), a fake media player service and a
// recording wake lock.

#include "page_test.h"
#include "placeholder_page.h"
#include "platform/media/fake_player.h"
#include "platform/media/wake_lock.h"
#include "utils/lesson_media.h"
#include "utils/media_players.h"

#include <string>

namespace lesson_test {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using page_test::reply;
using Overlay = ui::test::FakeOverlay;

// A media line: its media at "//media.example/line<id>", its materials at "//media.example/res<id>".
Json line(int id);

// Episode `ep` of course content `content`; its medium id is content * 100 + ep.
Json medium(int content, int ep);

// The record of medium `id` of course content 12 as "/auth/classroom/<id>" gives it, on line 1.
Json mediumReply(int id, Json lecture);

// Material `ep` of course content `content`, of `type`, at `attr`.
Json resource(int content, int ep, const std::string& type, Json attr);

// An enrolled unit of course content `content` with episodes 1 to `episodes`.
Json unit(int id, int content, int episodes, Json doneEp);

// The classroom answer on line `host`, with both lines in the menu.
Json classroom(Json units, int host = 1);

// The completed-episodes page's answer: the unit `unitJson`.
Json unitReply(Json unitJson);

class LessonTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        app::setMediaPlayers(&players);
        app::setWakeLock(&wake);
    }
    void TearDown() override {
        PageTest::TearDown();
        app::setMediaPlayers(nullptr);
        app::setWakeLock(nullptr);
    }

    // Answers `route` with a page that only shows its name.
    void standInPlaceholder(const std::string& route) {
        standIn(route, placeholder::connectedPage(route, "StandIn"));
    }

    std::vector<Overlay::Event> overlay() { return tester->overlay().events(); }
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    bool overlayLeftUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }

    platform::media::FakePlayerService players;
    platform::media::RecordingWakeLock wake;
};

}  // namespace lesson_test
