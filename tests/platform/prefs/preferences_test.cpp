#include "platform/prefs/preferences.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/resource.h>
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
    QByteArray onDisk() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Stands in for a full disk: while alive, no file of this process grows beyond `bytes`.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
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
    // Nested far too deep, with a key after the deep value: read as damaged, not recursed over.
    const QByteArray deep =
        "{\"deep\":" + QByteArray(60'000, '[') + QByteArray(60'000, ']') + ",\"a\":\"1\"}";
    const std::vector<QByteArray> damaged = {"", "not json", "[1,2]", "{\"a\":", "\"text\"", "null", deep};
    for (const auto& bytes : damaged) {
        writeRaw(bytes);
        FilePreferences prefs(path());
        EXPECT_TRUE(prefs.keys().empty()) << bytes.left(40).constData();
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

TEST_F(PreferencesFile, AWriteThatCannotReachTheDiskWholeFailsAndKeepsTheOldFile) {
    FilePreferences prefs(path());
    ASSERT_TRUE(runTask(prefs.setString("userInfo", "{\"access_token\":\"t\"}")));
    const QByteArray before = onDisk();
    ASSERT_FALSE(before.isEmpty());
    // A value the write buffer holds (the failure shows when it is flushed) and one written at once.
    for (const std::size_t size : {5'000u, 40'000u}) {
        SCOPED_TRACE(size);
        {
            const FileSizeLimit full(static_cast<rlim_t>(before.size()) + 16);
            EXPECT_FALSE(runTask(prefs.setString("latest_message", std::string(size, 'x'))));
        }
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(FilePreferences(path()).getString("userInfo"), "{\"access_token\":\"t\"}");
    }
    // With room again, the next write saves everything held.
    EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", false)));
    FilePreferences reopened(path());
    EXPECT_EQ(reopened.getString("latest_message"), std::string(40'000, 'x'));
    EXPECT_EQ(reopened.getBool("isFirstRun"), false);
}

TEST_F(PreferencesFile, AKeyOrTextThatIsNotUtf8IsRefusedAloneAndLaterWritesGoOn) {
    struct Case {
        const char* name;
        std::string key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"bad text", "latest_message", "abc\xff\xfe"},
        {"cut sequence", "latest_message", "\xe4\xb8"},
        {"bad key", "\xc3\x28", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        FilePreferences prefs(path());
        ASSERT_TRUE(runTask(prefs.setString("latest_message", "old")));
        EXPECT_FALSE(runTask(prefs.setString(c.key, c.value)));
        EXPECT_EQ(prefs.getString("latest_message"), "old");
        EXPECT_EQ(prefs.keys(), std::vector<std::string>{"latest_message"});
        EXPECT_TRUE(runTask(prefs.setString("userInfo", "u")));
        FilePreferences reopened(path());
        EXPECT_EQ(reopened.getString("userInfo"), "u");
        EXPECT_EQ(reopened.getString("latest_message"), "old");
    }
}

TEST_F(PreferencesFile, TemporaryFilesOfInterruptedSavesAreRemovedOnOpening) {
    writeRaw(R"({"userInfo":"u"})");
    const QString folder = dir.path() + "/config/";
    const QStringList stale = {"preferences.json.Ab3dE9", "preferences.json.zzzzzz"};
    const QStringList others = {"preferences.json.bak", "preferences.json.Ab3dE9x", "other.json.Ab3dE9",
                                "preferences.json"};
    for (const QString& name : stale + others) {
        if (name == "preferences.json") continue;
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"userInfo":"{\"access_token\":\"secret\"}"})");
    }
    FilePreferences prefs(path());
    EXPECT_EQ(prefs.getString("userInfo"), "u");
    for (const QString& name : stale) EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    for (const QString& name : others) EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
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
