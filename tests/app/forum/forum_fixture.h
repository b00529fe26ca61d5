#pragma once

// The forum pages against the loopback service: posts as the listing sends them, listing replies,
// and the signed-in student (id 17, as page_test::storedRecord has it).

#include "page_test.h"

#include <string>
#include <vector>

namespace forum_test {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

constexpr int kMe = 17;

inline Json author(int id, const std::string& account) {
    return {{"id", id}, {"name", "学员" + std::to_string(id)}, {"account", account}, {"email", account + "@example.org"}};
}

// A post as the listing sends it, by student 30 unless `student` says otherwise.
inline Json listedPost(int id, const std::string& title, int board = 1, int student = 30) {
    return {{"id", id},
            {"type", board},
            {"student", student},
            {"title", title},
            {"content", "<p>" + title + "</p>"},
            {"created_at", "2024-09-0" + std::to_string(1 + id % 9) + " 10:20:30"},
            {"updated_at", "2024-09-10 08:00:00"},
            {"student_name", author(student, "s" + std::to_string(student))},
            {"replies", Json::array()},
            {"last_reply", nullptr},
            {"type_name", {{"id", board}, {"name", "板" + std::to_string(board)}}}};
}

inline Response jsonReply(const Json& body, int status = 200, const QByteArray& reason = "OK") {
    return Response::json(QByteArray::fromStdString(body.dump()), status, reason);
}

// A listing reply holding `posts` (none: "posts" has an empty list).
inline Response listing(const std::vector<Json>& posts) {
    Json data = Json::array();
    for (const Json& p : posts) data.push_back(p);
    return jsonReply({{"code", 200}, {"data", {{"posts", {{"current_page", 1}, {"data", data}}}}}});
}

// `count` posts with ids from `firstId`, each titled `prefix` and its id.
inline std::vector<Json> posts(const std::string& prefix, int count, int firstId = 1) {
    std::vector<Json> out;
    for (int i = 0; i < count; ++i) out.push_back(listedPost(firstId + i, prefix + std::to_string(firstId + i)));
    return out;
}

class ForumTest : public page_test::PageTest {
  protected:
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    std::vector<std::string> infos() { return tester->overlay().texts(Overlay::Kind::info); }
    std::vector<std::string> loadings() { return tester->overlay().texts(Overlay::Kind::loading); }
    // No overlay is left up.
    bool overlayDown() {
        const auto current = tester->overlay().current();
        return !current || current->kind != Overlay::Kind::loading;
    }
    QList<Request> requestsWith(const QByteArray& method) {
        QList<Request> out;
        for (const Request& r : server.requests()) {
            if (r.method == method) out << r;
        }
        return out;
    }
    void settleFor(int more) { settleRequests(server.requestCount() + more); }
};

}  // namespace forum_test
