#include "platform/settings/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "source_tree.h"

namespace {

using Json = nlohmann::ordered_json;

QString shippedDefaults() {
    return testing_support::sourcePath(QStringLiteral("data/settings.json"));
}

class SettingsFiles : public ::testing::Test {
  protected:
    QString write(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SettingsFiles, ShippedDefaultsAreCompleteAndPointAtTheLocalSampleService) {
    const platform::Settings s = platform::loadSettings(shippedDefaults(), dir.filePath("absent.json"));
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join('\n').toStdString();
    EXPECT_EQ(s.serviceBaseUrl, "http://127.0.0.1:8765/college/api");
    EXPECT_TRUE(s.catalogueRoot.endsWith("/api/belrosa/"));
    EXPECT_TRUE(s.fineBlogRoot.endsWith("/blog/wp-json/wp/v2"));
    EXPECT_TRUE(s.cultureBlogRoot.endsWith("/wp-json/wp/v2"));
    EXPECT_TRUE(s.meritRuleUrl.endsWith("/api/auth/merit_rule"));
    EXPECT_TRUE(s.meritExplanationUrl.endsWith("/api/auth/merit_explanation"));
    EXPECT_TRUE(s.introductionUrl.endsWith("/introduction"));
    EXPECT_TRUE(s.organisationBlogUrl.endsWith("/blog/"));
    EXPECT_TRUE(s.placeholderPicture.endsWith("/blog/wp-content/uploads/2021/03/561_b-106x150.jpg"));
    EXPECT_TRUE(QRegularExpression("^[A-Za-z]{2}[0-9]{5}$").match(s.guestUserId).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9]{6}$").match(s.guestPassword).hasMatch());
    EXPECT_EQ(s.downloadAuth.size(), 21);
}

TEST_F(SettingsFiles, UserFileOverridesKeyByKey) {
    const QString over = write("settings.json", R"({"service": {"baseUrl": "https://college.example/api"},
                                                    "guest": {"password": "654321"}})");
    const platform::Settings s = platform::loadSettings(shippedDefaults(), over);
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join('\n').toStdString();
    EXPECT_EQ(s.serviceBaseUrl, "https://college.example/api");
    EXPECT_EQ(s.meritRuleUrl, "http://127.0.0.1:8765/college/api/auth/merit_rule");  // untouched
    EXPECT_EQ(s.guestPassword, "654321");
    EXPECT_EQ(s.guestUserId, "GU00001");
}

TEST_F(SettingsFiles, PlainHttpToAnotherHostIsRefusedAndLeftEmpty) {
    const QString over = write("settings.json", R"({"service": {"baseUrl": "http://college.example/api"},
                                                    "catalogue": {"root": "ftp://files.example/api/belrosa/"},
                                                    "blogs": {"fineRoot": "http://localhost:9/blog/wp-json/wp/v2"}})");
    const platform::Settings s = platform::loadSettings(shippedDefaults(), over);
    EXPECT_TRUE(s.serviceBaseUrl.isEmpty());
    EXPECT_TRUE(s.catalogueRoot.isEmpty());
    EXPECT_EQ(s.fineBlogRoot, "http://localhost:9/blog/wp-json/wp/v2");
    ASSERT_EQ(s.problems.size(), 2) << s.problems.join('\n').toStdString();
    EXPECT_EQ(
        s.problems.at(0).toStdString(),
        "settings: \"service.baseUrl\" = \"http://college.example/api\" is refused: plain http is allowed "
        "only for a loopback address; use https");
    EXPECT_TRUE(s.problems.at(1).contains("catalogue.root"));
}

TEST_F(SettingsFiles, BrokenOrMissingFilesAreReported) {
    // Nested far too deep, with a key after the deep value: as broken as text that is not JSON.
    const QByteArray deep = "{\"x\":" + QByteArray(60'000, '[') + QByteArray(60'000, ']') +
                            ",\"service\":{\"baseUrl\":\"https://college.example/api\"}}";
    for (const QByteArray& text : {QByteArray("{ not json"), deep}) {
        const QString broken = write("settings.json", text);
        const platform::Settings withBrokenOverride = platform::loadSettings(shippedDefaults(), broken);
        ASSERT_EQ(withBrokenOverride.problems.size(), 1);
        EXPECT_TRUE(withBrokenOverride.problems.at(0).contains("is not a JSON object"));
        // The defaults still hold.
        EXPECT_EQ(withBrokenOverride.serviceBaseUrl, "http://127.0.0.1:8765/college/api");
    }

    const platform::Settings none = platform::loadSettings(dir.filePath("nothing.json"), QString());
    EXPECT_TRUE(none.serviceBaseUrl.isEmpty());
    EXPECT_TRUE(none.problems.at(0).contains("was not found"));
}

TEST_F(SettingsFiles, InternationalisedHostNamesAreKeptInTheirEncodedForm) {
    const QString over = write("settings.json", R"({"service": {"baseUrl": "https://例え.jp/api"},
        "pages": {"webSearch": "https://ｅｘａｍｐｌｅ.com/s?q=", "blogView": "https://例え.jp:8443/文/"},
        "catalogue": {"root": "https://xn--r8jz45g.jp/api/belrosa/"}})");
    const platform::Settings s = platform::loadSettings(shippedDefaults(), over);
    EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join('\n').toStdString();
    EXPECT_EQ(s.serviceBaseUrl, "https://xn--r8jz45g.jp/api");
    EXPECT_EQ(s.webSearchUrl, "https://example.com/s?q=");
    EXPECT_EQ(s.blogViewUrl, "https://xn--r8jz45g.jp:8443/%E6%96%87/");
    EXPECT_EQ(s.catalogueRoot, "https://xn--r8jz45g.jp/api/belrosa/");  // already encoded: as written
}

TEST_F(SettingsFiles, ARefusedAddressIsPrintedWithoutItsUserAndPassword) {
    const QString over =
        write("settings.json", R"({"service": {"baseUrl": "http://admin:hunter2@college.example/api"},
        "catalogue": {"root": "ftp://reader:s3cret@files.example/api/belrosa/"}})");
    const platform::Settings s = platform::loadSettings(shippedDefaults(), over);
    ASSERT_EQ(s.problems.size(), 2) << s.problems.join('\n').toStdString();
    EXPECT_EQ(
        s.problems.at(0).toStdString(),
        "settings: \"service.baseUrl\" = \"http://college.example/api\" is refused: plain http is allowed "
        "only for a loopback address; use https");
    EXPECT_TRUE(s.problems.at(1).contains("\"ftp://files.example/api/belrosa/\""));
    for (const QString& line : s.problems) {
        EXPECT_FALSE(line.contains("hunter2") || line.contains("s3cret") || line.contains("admin"))
            << line.toStdString();
    }
}

TEST(AddressWithoutUserInfo, DropsOnlyTheUserInformation) {
    struct Case {
        const char* address;
        const char* printed;
    } cases[] = {
        {"http://user:pw@host/x", "http://host/x"},
        {"https://a@b:c@d@host:1/p?q=@#@", "https://host:1/p?q=@#@"},
        {"https://user@例え.jp/", "https://例え.jp/"},
        {"https://host/path@x?y=@", "https://host/path@x?y=@"},
        {"https://host", "https://host"},
        {"not an address@all", "not an address@all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::withoutUserInfo(QString::fromUtf8(c.address)).toStdString(), c.printed)
            << c.address;
}

TEST(SettingsFromJson, MissingAndWronglyTypedKeysAreProblems) {
    Json document = {{"service", {{"baseUrl", 42}}}};
    const platform::Settings s = platform::settingsFromJson(document);
    EXPECT_TRUE(s.serviceBaseUrl.isEmpty());
    EXPECT_TRUE(s.problems.contains("settings: \"service.baseUrl\" must be a text and is ignored"));
    EXPECT_TRUE(s.problems.contains("settings: \"guest.userId\" is missing"));
}

TEST(LoopbackAddress, OnlyLoopbackHostsCount) {
    struct Case {
        const char* address;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8765/college/api", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:1/", true},
        {"http://[::1]:8765/", true},
        {"http://127.0.0.256/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost.evil.example/", false},
        {"http://example.org/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::isLoopbackAddress(c.address), c.loopback) << c.address;
}

TEST(SettingsOverride, TestsReplaceTheSettingsOfTheProcess) {
    platform::Settings s;
    s.serviceBaseUrl = "http://127.0.0.1:1/api";
    platform::setSettings(s);
    EXPECT_EQ(platform::settings().serviceBaseUrl, "http://127.0.0.1:1/api");
    platform::resetSettings();
}

}  // namespace
