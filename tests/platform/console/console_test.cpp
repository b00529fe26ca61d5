// The console's one masking rule, and lines printed as given.

#include "platform/console/console.h"

#include "console_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row runs one log line through the masking rule and compares the whole result, so a row
// tells both what is hidden and what must survive around it. The name becomes the test's suffix
// and has to be unique, made of letters and digits.
struct MaskCase {
    const char* name;
    const char* line;
    const char* shown;
};

// GoogleTest finds this by argument lookup and shows the row's name in its output; without it a
// row would be printed as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class Mask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Mask, HidesTheSecretAndKeepsTheRest) {
    // Both conversions use UTF-8, so the row with a Chinese title compares byte for byte.
    EXPECT_EQ(platform::console::masked(QString::fromUtf8(GetParam().line)).toStdString(), GetParam().shown);
}

// How far the mask reaches depends on the form: a bare Bearer token ends at the space, but an
// Authorization header is hidden to the end of the line, "(retry)" included. In a JSON member the
// escaped quote in "p w\"x" does not end the value, and the spacing around the colon stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, Mask,
    ::testing::Values(MaskCase{"Bearer", "sent Bearer abc.def-1 to /api", "sent Bearer *** to /api"},
                      MaskCase{"BearerAnyCase", "bearer abc", "bearer ***"},
                      MaskCase{"AuthorizationHeader", "Authorization: Basic dXNlcjpwdw== (retry)",
                               "Authorization: ***"},
                      MaskCase{"AuthorizationMember", R"({"Authorization":"Bearer x","id":7})",
                               R"({"Authorization":"***","id":7})"},
                      MaskCase{"TokenMember", R"({"access_token":"t-1","expires_in":3600})",
                               R"({"access_token":"***","expires_in":3600})"},
                      MaskCase{"PasswordMember", R"({"account":"s1", "password" : "p w\"x"})",
                               R"({"account":"s1", "password" : "***"})"},
                      MaskCase{"FormFields", "account=s1&password=secret&check_password=secret",
                               "account=s1&password=***&check_password=***"},
                      MaskCase{"QueryToken", "GET /x?token=abc&page=2", "GET /x?token=***&page=2"},
                      MaskCase{"NothingSecret", R"(GET /api/auth/news: status 500 {"title":"开学"})",
                               R"(GET /api/auth/news: status 500 {"title":"开学"})"},
                      // A name that merely ends like a secret's is no secret.
                      MaskCase{"OtherNames", R"({"tokenizer":"x","passwords_changed":2})",
                               R"({"tokenizer":"x","passwords_changed":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

Q_LOGGING_CATEGORY(lcProbe, "college.probe")

TEST(Console, EveryLineIsMaskedAndConsoleLinesHaveNoCategory) {
    testing_support::ConsoleLines console;
    qCWarning(lcProbe).noquote() << "refresh failed for Bearer secret-1";
    qCInfo(lcConsole).noquote() << "WinTabsPage Lifecycle.initState ";
    qCInfo(lcConsole).noquote() << R"({"access_token":"secret-2"})";

    // Stops the test here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines()[0].category, "college.probe");
    EXPECT_EQ(console.lines()[0].text, "refresh failed for Bearer ***");
    // The warning, which has a category, is absent from the printed text, and the first console
    // line keeps its trailing space.
    EXPECT_EQ(console.printed(), "WinTabsPage Lifecycle.initState \n{\"access_token\":\"***\"}\n");
    EXPECT_FALSE(console.contains("secret"));
}

}  // namespace
