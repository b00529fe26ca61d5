#pragma once

// The elective course selection page's tests: the page opened as the signed-in student on an
// answer, its rows and ticks, and the save.

#include "electives_fixture.h"
#include "pages/elective/index/state.h"

#include <memory>
#include <string>
#include <vector>

namespace electives_test {

class SelectionTest : public ElectiveTest {
  protected:
    void openSelection(const Json& answer) { openWith("elective_index_page", answer); }
    void openSelection() { openWith("elective_index_page"); }

    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }

    std::shared_ptr<ElectiveState> state() { return topState<ElectiveState>(); }
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        if (state()->list)
            for (const auto& row : *state()->list) ids.push_back(row->id);
        return ids;
    }
    std::vector<bool> ticks() {
        std::vector<bool> out;
        if (state()->list)
            for (const auto& row : *state()->list) out.push_back(row->checked);
        return out;
    }
    // The body of the last save.
    Json postedBody() {
        Request post;
        for (const Request& r : requestsTo("/api/auth/electivecourse"))
            if (r.method == "POST") post = r;
        return Json::parse(post.body.toStdString());
    }

    Json twoCourses = electiveAnswer(Json::array({offered(7, "书法欣赏"), offered(12, "古琴入门")}),
                                     Json::array({chosen(51, 32, "茶道")}));
};

}  // namespace electives_test
