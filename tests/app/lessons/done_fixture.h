#pragma once

// The completed episodes' tests: the page opened above the course list on a unit, its marks, and
// the save.

#include "lesson_fixture.h"
#include "pages/lesson/done/state.h"

#include <optional>
#include <vector>

namespace lesson_test {

using ui::test::byKey;
using ui::test::byText;

class DoneTest : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        server.route("GET", "/api/auth/studentcurricula/{id}", [this](const Request&) { return loaded; });
        server.route("POST", "/api/auth/studentcurricula/{id}", [this](const Request&) { return saved; });
    }

    void openDone(const Json& unitJson) {
        loaded = reply(unitReply(unitJson));
        openDone();
    }
    void openDone() {
        standInPlaceholder("lesson_index_page");
        signIn();
        openRoute("lesson_index_page");
        pushed.emplace(tester->navigator().pushNamed(
            "lesson_done_page", {{"curriculasId", 5}, {"attr", "https://x"}, {"type", 2}}));
        settleRequests(1);
    }

    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }

    std::vector<bool> checks() {
        std::vector<bool> out;
        const auto state = topState<LessonDoneState>();
        // A state without a list gives an empty vector, just like a unit without episodes, so
        // compare with the expected marks.
        if (state->list)
            for (const auto& row : *state->list) out.push_back(row->checked);
        return out;
    }

    Json savedBody() {
        return Json::parse(requestsTo("/api/auth/studentcurricula/5").last().body.toStdString());
    }

    Response loaded = Response::notFound();
    Response saved = reply({{"code", 200}, {"message", "保存成功"}});
    std::optional<QCoro::Task<ui::Value>> pushed;
};

}  // namespace lesson_test
