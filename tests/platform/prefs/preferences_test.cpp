#include "platform/prefs/preferences.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using platform::FilePreferences;
using testing_support::runTask;

namespace {

class PreferencesFile : public ::testing::Test {
  protected:
    QString path() const { return dir.path() + "/config/preferences.json"; }
    void writeRaw(const QByteArray& bytes) {
        QDir().mkpath(dir.path() + "/config");
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(PreferencesFile, KeepsEachValuesTypeAcrossReopening) {
    {
        FilePreferences prefs(path());
        EXPECT_TRUE(runTask(prefs.setString("userInfo", "{\"a\":1}")));
        EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", true)));
        EXPECT_TRUE(runTask(prefs.setInt("1234", 9'000'000'000)));
        EXPECT_TRUE(runTask(prefs.setString("latest_message", "")));
    }
    FilePreferences reopened(path());
    EXPECT_EQ(reopened.getString("userInfo"), "{\"a\":1}");
    EXPECT_EQ(reopened.getBool("isFirstRun"), true);
    EXPECT_EQ(reopened.getInt("1234"), 9'000'000'000);
    EXPECT_EQ(reopened.getString("latest_message"), "");
    // A key read as another type holds nothing of that type.
    EXPECT_EQ(reopened.getBool("userInfo"), std::nullopt);
    EXPECT_EQ(reopened.getString("1234"), std::nullopt);
    EXPECT_EQ(reopened.getInt("missing"), std::nullopt);
}

TEST_F(PreferencesFile, RemoveAndClearReachTheDisk) {
    FilePreferences prefs(path());
    runTask(prefs.setString("a", "1"));
    runTask(prefs.setString("b", "2"));
    runTask(prefs.remove("a"));
    EXPECT_EQ(FilePreferences(path()).keys(), std::vector<std::string>{"b"});
    runTask(prefs.clear());
    EXPECT_TRUE(FilePreferences(path()).keys().empty());
}

TEST_F(PreferencesFile, UnawaitedWritesLandInCallOrder) {
    FilePreferences prefs(path());
    // Started and not awaited, then overwritten: the later write wins on disk and in memory.
    auto early = prefs.setString("current_theme_bean", "old");
    auto user = prefs.setString("userInfo", "u");
    auto late = prefs.setString("current_theme_bean", "new");
    runTask(std::move(early));
    runTask(std::move(user));
    runTask(std::move(late));
    FilePreferences reopened(path());
    EXPECT_EQ(reopened.getString("current_theme_bean"), "new");
    EXPECT_EQ(reopened.getString("userInfo"), "u");
}

TEST_F(PreferencesFile, IsReadableByItsOwnerOnly) {
    FilePreferences prefs(path());
    runTask(prefs.setString("userInfo", "secret"));
    struct stat st {};
    ASSERT_EQ(::stat(path().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PreferencesFile, DamagedFilesReadAsEmpty) {
    const std::vector<QByteArray> damaged = {"", "not json", "[1,2]", "{\"a\":", "\"text\"", "null"};
    for (const auto& bytes : damaged) {
        writeRaw(bytes);
        FilePreferences prefs(path());
        EXPECT_TRUE(prefs.keys().empty()) << bytes.constData();
        // And it can be written again afterwards.
        EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", false)));
        EXPECT_EQ(FilePreferences(path()).getBool("isFirstRun"), false);
    }
}

TEST_F(PreferencesFile, ValuesOfForeignTypesAreDropped) {
    writeRaw(R"({"real":1.5,"list":[1],"obj":{},"null":null,"big":18446744073709551615,"ok":"yes"})");
    FilePreferences prefs(path());
    EXPECT_EQ(prefs.keys(), std::vector<std::string>{"ok"});
}

TEST_F(PreferencesFile, AFailedWriteIsReported) {
    // A directory standing where the file should be makes every save fail.
    QDir().mkpath(path());
    FilePreferences prefs(path());
    EXPECT_FALSE(runTask(prefs.setString("a", "1")));
    // The value is still held for this run.
    EXPECT_EQ(prefs.getString("a"), "1");
}

TEST(SharedPreferences, IsOneInstanceUntilReplaced) {
    QTemporaryDir dir;
    FilePreferences fake(dir.path() + "/p.json");
    platform::setPreferences(&fake);
    EXPECT_EQ(runTask(platform::sharedPreferences()), &fake);
    platform::setPreferences(nullptr);
    auto* a = runTask(platform::sharedPreferences());
    auto* b = runTask(platform::sharedPreferences());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, &fake);
}
