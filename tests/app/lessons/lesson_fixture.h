#pragma once

// The course pages' tests: the college service's course replies as the sample student's
// classroom would give them, a fake media player service and a recording wake lock.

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
using Overlay = ui::test::FakeOverlay;

inline Response reply(const Json& body) {
    return Response::json(QByteArray::fromStdString(body.dump()));
}

// A media line: its media at "//media.example/line<id>", its materials at "//media.example/res<id>".
inline Json line(int id) {
    return {{"id", id},
            {"host", "线路" + std::to_string(id)},
            {"attr", "//media.example/line" + std::to_string(id)},
            {"resource_attr", "//media.example/res" + std::to_string(id)}};
}

// Episode `ep` of course content `content`; its medium id is content * 100 + ep.
inline Json medium(int content, int ep) {
    return {{"id", content * 100 + ep},
            {"course_data", content},
            {"ep", ep},
            {"attr", "/c" + std::to_string(content) + "/ep" + std::to_string(ep) + ".mp4"}};
}

inline Json resource(int content, int ep, const std::string& type, Json attr) {
    return {{"id", ep}, {"course_data", content}, {"media", content * 100 + ep}, {"ep", ep}, {"type", type},
            {"attr", std::move(attr)}};
}

// An enrolled unit of course content `content` with episodes 1 to `episodes`.
inline Json unit(int id, int content, int episodes, Json doneEp) {
    Json medias = Json::array();
    for (int ep = 1; ep <= episodes; ++ep) medias.push_back(medium(content, ep));
    return {{"id", id},
            {"student", 17},
            {"curricula", id},
            {"done_ep", std::move(doneEp)},
            {"course_data_id", content},
            {"course",
             {{"id", id},
              {"course_data", content},
              {"remark", "每周二晚七点直播"},
              {"coursedata",
               {{"id", content},
                {"sn", "JC" + std::to_string(content)},
                {"title", "课程" + std::to_string(content)},
                {"get_medias", std::move(medias)},
                {"resources", Json::array()}}}}}};
}

// The classroom answer on line `host`, with both lines in the menu.
inline Json classroom(Json units, int host = 1) {
    return {{"code", 200},
            {"message", "OK"},
            {"data",
             {{"user", {{"id", 17}, {"name", "释明心"}, {"this_curriculas", std::move(units)}}},
              {"host", host},
              {"host_attr", line(host)},
              {"hosts", Json::array({line(1), line(2)})}}}};
}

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
