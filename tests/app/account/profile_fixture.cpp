// The profile page's answers and fixture, built once here: nested JSON literals are costly to
// compile.

#include "profile_fixture.h"

namespace account_test {

// Builds the profile answers in the service's shape and connects the page's two requests to the
// fixture's replies. The name and e-mail sit beside "data", so a test that passes its own data
// still gets a valid name and e-mail.
Json profileWith(Json data) {
    return {{"code", 200},
            {"user",
             {{"id", 17},
              {"name", "释明心"},
              {"account", "s2023001"},
              {"email", "s2023001@example.org"},
              {"data", std::move(data)}}}};
}

Json fullProfile() {
    return profileWith({{"dharma_name", "明心"},
                        {"gender", "男"},
                        {"nationality", "中国"},
                        {"phone", "010-1234"},
                        {"birthday", "1985-03-09"},
                        {"address", "北京市海淀区"},
                        {"language", "中文"},
                        {"job", "教师"},
                        {"skill", "本科"},
                        {"level", {{"id", 2}, {"level", "中级班"}}}});
}

ProfileTest::ProfileTest() = default;
ProfileTest::~ProfileTest() = default;

void ProfileTest::SetUp() {
    AccountTest::SetUp();
    // The handler reads the member when a request arrives, so a test can replace profileReply
    // after SetUp, but must do so before openProfile().
    server.route("GET", "/api/auth/user", [this](const Request&) { return profileReply; });
    server.route("POST", "/api/auth/user", [this](const Request&) { return saveReply; });
}

}  // namespace account_test
