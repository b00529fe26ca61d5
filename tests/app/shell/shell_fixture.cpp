// The shell's fixture, compiled once for the areas whose tests open the shell: the notices answer,
// the service's routes of the start-up, and the members' first values (JSON and reply literals are
// costly to compile).

#include "shell_fixture.h"

#include <algorithm>

namespace shell_test {

Json notices(int type, int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"id", type * 100 + i},
                        {"watched", i},
                        {"created_at", "2026-12-0" + std::to_string(i % 9 + 1) + " 08:00:00"},
                        {"type", type},
                        {"title", "公告" + std::to_string(type) + "-" + std::to_string(i)},
                        {"content", "<p>内容</p>"}});
    }
    return {{"code", 200}, {"data", {{"news_list", {{"data", list}}}}}};
}

ShellTest::ShellTest() = default;
ShellTest::~ShellTest() = default;

void ShellTest::SetUp() {
    PageTest::SetUp();
    routeService();
}

void ShellTest::routeService() {
    server.route("POST", "/api/auth/refresh", [this](const Request&) {
        clock.setEpochMs(refreshAnsweredAt);  // the reply arrives later than the start
        return refreshReply;
    });
    const auto held = [this](Response reply) { return loadsGate ? reply.heldBy(loadsGate) : reply; };
    server.route("GET", "/api/auth/news", [this, held](const Request& r) {
        if (newsReply) return held(*newsReply);
        if (newsFails) return held(Response::status(500, "Internal Server Error"));
        if (newsBody) return held(Response::json(QByteArray::fromStdString(newsBody->dump())));
        const int type = r.query().queryItemValue("news_type").toInt();
        const int count = r.query().queryItemValue("per_page").toInt();
        return held(Response::json(QByteArray::fromStdString(notices(type, std::min(count, 25)).dump())));
    });
    server.route("GET", "/api/auth/user", [this, held](const Request&) { return held(profileReply); });
    server.route("GET", "/api/auth/appupdate", [this, held](const Request&) {
        if (versionFails) return held(Response::status(503, "Service Unavailable"));
        return held(Response::json(QByteArray::fromStdString(versionBody.dump())));
    });
}

}  // namespace shell_test
