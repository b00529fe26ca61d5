/*
 * Checks a preferences store that keeps strings, booleans and integers in one JSON file. The usual
 * path is to save through one FilePreferences and read back through a fresh one at the same path,
 * so that the disk answers and not memory. Failures are provoked from outside the store: a file
 * size limit, an immutable folder, a writer process killed midway, and links or a FIFO standing at
 * the path. The guards for these work by scope: the failing save runs while the guard lives, and
 * the disk is inspected once it is gone. The last test covers the shared instance instead of the
 * file.
 */
#include "platform/prefs/preferences.h"
#include "console_lines.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

using platform::FilePreferences;
using testing_support::runTask;

namespace {

// Each test gets its own fixture object and with it an empty temporary folder, so no test sees the
// preferences of another.
class PreferencesFile : public ::testing::Test {
  protected:
    // The config folder does not exist at first. Tests that save without making it rely on the
    // store to create it.
    QString path() const { return dir.path() + "/config/preferences.json"; }
    // The assertion returns from this helper only, so a test goes on after a failed open, though
    // it is marked as failed. The bytes reach the disk when f closes at the end of the scope.
    void writeRaw(const QByteArray& bytes) {
        QDir().mkpath(dir.path() + "/config");
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file and an empty one both give an empty array. A test that compares two readings
    // should first know that the earlier one held something.
    QByteArray onDisk() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Stands in for a full disk: while alive, no file of this process grows beyond `bytes`.
class FileSizeLimit {
  public:
    // The limit counts for the whole process and for each file it writes, the store's temporary
    // file included.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        // Only the soft limit is lowered. With the hard limit left as it was, the destructor can
        // raise the soft one again without privileges.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns. In the other order a large write in
    // between could end the process.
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
        // The scope ends this instance before the file is reopened, so the values below can only
        // come from the disk.
        FilePreferences prefs(path());
        EXPECT_TRUE(runTask(prefs.setString("userInfo", "{\"a\":1}")));
        EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", true)));
        // Nine billion does not fit in 32 bits, so a store that narrowed its integers would fail
        // here.
        EXPECT_TRUE(runTask(prefs.setInt("1234", 9'000'000'000)));
        // An empty string is a value of its own: it must come back as "" and not as a missing key.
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
    // A second instance reads the file while the first still lives, which shows that the awaited
    // removal is already on disk and not put off until destruction.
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
    // The order that counts is that of the three calls above. Awaiting them afterwards only makes
    // sure that all have finished before the file is reopened.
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
    // Some of these do not parse and some are valid JSON without being an object. The deep one is
    // 120,017 bytes long, well below the size bound tested further down, so its nesting has to be
    // what rejects it.
    const std::vector<QByteArray> damaged = {"", "not json", "[1,2]", "{\"a\":", "\"text\"", "null", deep};
    for (const auto& bytes : damaged) {
        writeRaw(bytes);
        FilePreferences prefs(path());
        // The message is cut to 40 bytes, or the deep case would print all its brackets.
        EXPECT_TRUE(prefs.keys().empty()) << bytes.left(40).constData();
        // And it can be written again afterwards.
        EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", false)));
        EXPECT_EQ(FilePreferences(path()).getBool("isFirstRun"), false);
    }
}

TEST_F(PreferencesFile, ValuesOfForeignTypesAreDropped) {
    // The value of "big" is 2^64 - 1, above the largest signed 64-bit integer, and 1.5 is no
    // integer at all. Foreign values are dropped one by one: "ok" survives beside them, so they do
    // not make the file count as damaged.
    writeRaw(R"({"real":1.5,"list":[1],"obj":{},"null":null,"big":18446744073709551615,"ok":"yes"})");
    FilePreferences prefs(path());
    EXPECT_EQ(prefs.keys(), std::vector<std::string>{"ok"});
}

TEST_F(PreferencesFile, AFailedWriteIsReported) {
    // A directory standing where the file should be makes every save fail.
    QDir().mkpath(path());
    FilePreferences prefs(path());
    // A false result speaks of the disk only. The store does not roll its memory back, so the
    // caller still reads the new value until the process ends.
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
            // The old record plus 16 bytes: a file of the old content fits, but one with either
            // value added does not. The limit ends with this scope, before the file is compared.
            const FileSizeLimit full(static_cast<rlim_t>(before.size()) + 16);
            EXPECT_FALSE(runTask(prefs.setString("latest_message", std::string(size, 'x'))));
        }
        EXPECT_EQ(onDisk(), before);
        EXPECT_EQ(FilePreferences(path()).getString("userInfo"), "{\"access_token\":\"t\"}");
    }
    // With room again, the next write saves everything held.
    EXPECT_TRUE(runTask(prefs.setBool("isFirstRun", false)));
    FilePreferences reopened(path());
    // The second round replaced the 5,000 letters in memory with 40,000, and neither reached the
    // disk. The small write of isFirstRun carries the pending text along, because a save writes
    // the whole store and not just the changed key.
    EXPECT_EQ(reopened.getString("latest_message"), std::string(40'000, 'x'));
    EXPECT_EQ(reopened.getBool("isFirstRun"), false);
}

TEST_F(PreferencesFile, AKeyOrTextThatIsNotUtf8IsRefusedAloneAndLaterWritesGoOn) {
    struct Case {
        const char* name;
        std::string key;
        std::string value;
    };
    // The bytes ff and fe occur nowhere in UTF-8, e4 b8 are two bytes of a three-byte character,
    // and c3 must be followed by a continuation byte, which 28 is not. The last case has a good
    // value, so the key alone must cause the refusal.
    const std::vector<Case> cases = {
        {"bad text", "latest_message", "abc\xff\xfe"},
        {"cut sequence", "latest_message", "\xe4\xb8"},
        {"bad key", "\xc3\x28", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file. Otherwise userInfo from the round before would be
        // loaded and the list of keys below would not match.
        QFile::remove(path());
        FilePreferences prefs(path());
        ASSERT_TRUE(runTask(prefs.setString("latest_message", "old")));
        EXPECT_FALSE(runTask(prefs.setString(c.key, c.value)));
        // Unlike a save that fails on the disk, a refused value does not enter memory. If it did,
        // every later save would carry it and fail too.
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
    // A leftover is known by its name alone: the file's own name, a dot and exactly six letters or
    // digits.
    const QStringList stale = {"preferences.json.Ab3dE9", "preferences.json.zzzzzz"};
    // Near misses that must stay: an ending of three characters, one of seven, a leftover of
    // another file, and the preferences themselves.
    const QStringList others = {"preferences.json.bak", "preferences.json.Ab3dE9x", "other.json.Ab3dE9",
                                "preferences.json"};
    for (const QString& name : stale + others) {
        // This one is already written above with the value "u". Overwriting it here would put the
        // leftovers' record in its place.
        if (name == "preferences.json") continue;
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"userInfo":"{\"access_token\":\"secret\"}"})");
    }
    FilePreferences prefs(path());
    // A leftover is deleted and not taken over: the value is that of the real file, though the
    // leftovers hold a longer one.
    EXPECT_EQ(prefs.getString("userInfo"), "u");
    for (const QString& name : stale) EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    for (const QString& name : others) EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
}

// A folder nobody may add a file to, root included: the immutable attribute (a mode would not
// hold, as the preferences make their folder owner-writable on each save). Removed when it goes.
class ReadOnlyFolder {
  public:
    // Each step may fail, for lack of privileges or because the file system has no such attribute.
    // held_ then stays false and the test has to ask held() before it relies on the folder.
    explicit ReadOnlyFolder(const QString& path) : path_(path.toLocal8Bit()) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // The flag is added to those just read, since the call below replaces the whole set
            // and would otherwise drop the folder's other attributes.
            flags |= FS_IMMUTABLE_FL;
            held_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) ::close(fd);
    }
    // Without this the temporary folder could not be deleted either, as an immutable folder gives
    // up no entries. The fixture's dir outlives this object, so the attribute is gone by the time
    // dir cleans up.
    ~ReadOnlyFolder() {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
    }
    bool held() const { return held_; }

  private:
    QByteArray path_;
    bool held_ = false;
};

bool anyLineContains(const testing_support::ConsoleLines& console, const std::string& part) {
    for (const auto& line : console.lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(PreferencesFile, AReadOnlyFolderFailsTheWriteWithItsReasonAndKeepsTheOldRecord) {
    FilePreferences prefs(path());
    ASSERT_TRUE(runTask(prefs.setString("userInfo", "{\"access_token\":\"old\"}")));
    const QByteArray before = onDisk();
    testing_support::ConsoleLines console;
    {
        const ReadOnlyFolder readOnly(dir.path() + "/config");
        // The skip returns from the test, and readOnly is still destroyed on the way out.
        if (!readOnly.held()) GTEST_SKIP() << "no immutable attribute here (it needs root on ext4 or a like file system)";
        EXPECT_FALSE(runTask(prefs.setString("userInfo", "{\"access_token\":\"new\"}")));
    }
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(FilePreferences(path()).getString("userInfo"), "{\"access_token\":\"old\"}");
    // The line says why, and nothing of the value.
    EXPECT_TRUE(anyLineContains(console, "preferences file cannot be written: ")) << console.all();
    // Both the old and the new record contain this word, so a line that quoted either of them
    // would be caught.
    EXPECT_FALSE(anyLineContains(console, "access_token"));
}

TEST_F(PreferencesFile, AFullDiskNamesItsReason) {
    FilePreferences prefs(path());
    ASSERT_TRUE(runTask(prefs.setString("userInfo", "u")));
    testing_support::ConsoleLines console;
    {
        const FileSizeLimit full(64);
        EXPECT_FALSE(runTask(prefs.setString("latest_message", std::string(40'000, 'x'))));
    }
    EXPECT_TRUE(anyLineContains(console, "preferences file cannot be written whole; the old one stays: "))
        << console.all();
}

// A writer killed at any moment leaves the last whole file, owner-only, and no temporary file
// once the preferences are opened again.
TEST_F(PreferencesFile, AWriterKilledMidWriteLeavesAWholeFile) {
    QDir().mkpath(dir.path() + "/config");
    std::int64_t lastCount = -1;
    // The file stays from round to round, so later writers replace a record instead of creating
    // the first one. The random wait of 1 to 40 ms lets the kill land at different points of a
    // save.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(PREFS_WRITER, {path()});
        // The writer prints its first output only after both userInfo and count have been saved
        // once. From here on the file must exist and hold both keys.
        ASSERT_TRUE(writer.waitForReadyRead(10'000)) << "the writer did not start writing";
        QThread::msleep(1 + QRandomGenerator::global()->bounded(40));
        // On Linux this is SIGKILL, which the writer cannot catch, so it has no chance to tidy up
        // its temporary file.
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10'000));

        // The raw file is examined before the preferences are opened again, so that what is judged
        // is what the killed writer left.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        ASSERT_TRUE(document.isObject()) << "the file is not whole";
        EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteGroup | QFileDevice::WriteOther),
                  QFileDevice::Permissions{});
        FilePreferences reopened(path());
        const auto record = reopened.getString("userInfo");
        ASSERT_TRUE(record.has_value());
        EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(*record)).isObject());
        lastCount = reopened.getInt("count").value_or(-1);
        // This must come after the reopening above, since it is the opening that removes a
        // temporary file left by the kill.
        EXPECT_EQ(QDir(dir.path() + "/config").entryList(QDir::Files), QStringList{"preferences.json"});
    }
    EXPECT_GE(lastCount, 0);
}

// Ends the process with a message when the scope is not left in time: an open that waits on a
// FIFO fails the test instead of hanging it.
class Deadline {
  public:
    Deadline(std::string what, std::chrono::seconds limit)
        : thread_([this, what = std::move(what), limit] {
              std::unique_lock lock(mutex_);
              // The predicate is checked before the first wait too, so a scope left before this
              // thread got going is not missed, and a spurious wake-up does not count as the end.
              if (!left_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not return within its deadline\n", what.c_str());
                  // A thread stuck in a blocking open cannot be made to return from here, so the
                  // whole process has to go.
                  std::abort();
              }
          }) {}
    ~Deadline() {
        {
            // The flag is set under the mutex. Otherwise the change could fall between the
            // thread's check and its wait, and the notification would be lost.
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        left_.notify_one();
        // The thread uses the members of this object, so it has to end before they are destroyed.
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable left_;
    bool done_ = false;
    // Declared last on purpose: members are built in this order, and the thread uses the three
    // above as soon as it starts.
    std::thread thread_;
};

// Bytes this process has read through read(2) and its kin so far.
std::int64_t bytesRead() {
    // The kernel counts the bytes that read calls return, whether they came from the disk or from
    // its cache.
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: ")) return line.mid(7).toLongLong();
    return -1;
}

struct stat lstatOf(const QString& path) {
    // Zeroed first, so that a path with nothing at it gives a mode that is not a regular file. The
    // link itself is examined, not what it points to.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A JSON object of exactly `size` bytes holding "userInfo" (three letters, as the test's save
// writes) and padding.
QByteArray recordOfSize(qsizetype size) {
    const QByteArray head = R"({"userInfo":"old","pad":")";
    const QByteArray tail = R"("})";
    // The head takes 25 bytes and the tail 2, so a size of 1,048,576 gets 1,048,549 letters of
    // padding. The size must be at least 27.
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

void put(const QByteArray& path, const QByteArray& bytes) {
    QFile f(QFile::decodeName(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct FileKindCase {
    const char* name;
    // Puts the thing at `path`; `target` is an ordinary file beside it.
    std::function<void(const QByteArray& path, const QByteArray& target)> make;
    std::vector<std::string> keys;  // what opening reads
};

// Found by the test library when it prints a parameter. Without it a failure would show the raw
// bytes of the struct.
void PrintTo(const FileKindCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesFileKind : public PreferencesFile, public ::testing::WithParamInterface<FileKindCase> {
  protected:
    QString target() const { return dir.path() + "/config/target.json"; }
};

// Whatever stands at the path, opening reads at most the bound and never waits, a save leaves a
// regular owner-only file there, and nothing else is touched.
TEST_P(PreferencesFileKind, OnlyARegularFileWithinTheBoundIsReadAndASaveLeavesOne) {
    const QByteArray targetBytes = R"({"userInfo":"{\"access_token\":\"not ours\"}"})";
    QDir().mkpath(dir.path() + "/config");
    put(QFile::encodeName(target()), targetBytes);
    // Group and others may read this file, so a save that went through a link and tightened the
    // mode would show up in the last check.
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0644), 0);
    GetParam().make(QFile::encodeName(path()), QFile::encodeName(target()));

    const std::int64_t before = bytesRead();
    std::unique_ptr<FilePreferences> prefs;
    {
        const Deadline deadline("opening the preferences", std::chrono::seconds(10));
        prefs = std::make_unique<FilePreferences>(path());
    }
    // Reading one file at the bound takes 1 MiB, and the second MiB leaves room for other reads,
    // such as the counter's own. Going through the 300 MB case would be far above it.
    EXPECT_LT(bytesRead() - before, 2 << 20) << "the file was read past the bound";
    EXPECT_EQ(prefs->keys(), GetParam().keys);

    {
        const Deadline deadline("saving the preferences", std::chrono::seconds(10));
        EXPECT_TRUE(runTask(prefs->setString("userInfo", "new")));
    }
    const struct stat st = lstatOf(path());
    EXPECT_TRUE(S_ISREG(st.st_mode)) << std::oct << st.st_mode;
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(FilePreferences(path()).getString("userInfo"), "new");

    QFile t(target());
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), targetBytes) << "the file beside was written";
    EXPECT_EQ(lstatOf(target()).st_mode & 0777, 0644u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesFileKind,
    ::testing::Values(
        FileKindCase{"RegularFile",
                     [](const QByteArray& path, const QByteArray&) { put(path, R"({"latest_message":"m"})"); },
                     {"latest_message"}},
        FileKindCase{"LinkToAFile",
                     [](const QByteArray& path, const QByteArray& target) {
                         ASSERT_EQ(::symlink(target.constData(), path.constData()), 0);
                     },
                     {}},
        FileKindCase{"DanglingLink",
                     [](const QByteArray& path, const QByteArray& target) {
                         ASSERT_EQ(::symlink((target + ".gone").constData(), path.constData()), 0);
                     },
                     {}},
        FileKindCase{"Fifo",
                     [](const QByteArray& path, const QByteArray&) {
                         // Nobody opens the other end, so a plain blocking open for reading would
                         // wait forever. The deadlines in the test are there for this case.
                         ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
                     },
                     {}},
        FileKindCase{"AtTheBound",
                     [](const QByteArray& path, const QByteArray&) { put(path, recordOfSize(1 << 20)); },
                     {"pad", "userInfo"}},
        FileKindCase{"OverTheBound",
                     [](const QByteArray& path, const QByteArray&) { put(path, recordOfSize((1 << 20) + 1)); },
                     {}},
        // Sparse: 300 MB on disk in name only, which a whole read would still go through.
        FileKindCase{"FarOverTheBound",
                     [](const QByteArray& path, const QByteArray&) {
                         put(path, R"({"userInfo":"u"})");
                         // The file now begins with a complete record followed by zero bytes. Its
                         // key must not be read, as the size alone rules the file out.
                         ASSERT_TRUE(QFile::resize(QFile::decodeName(path), 300'000'000));
                     },
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFile, AStoreOverTheBoundIsNotWrittenAndTheOldFileStays) {
    FilePreferences prefs(path());
    ASSERT_TRUE(runTask(prefs.setString("userInfo", "u")));
    const QByteArray before = onDisk();
    // The text alone has the size of the bound, so with its key, the quotes and userInfo the file
    // would be over it.
    EXPECT_FALSE(runTask(prefs.setString("latest_message", std::string(1 << 20, 'x'))));
    EXPECT_EQ(onDisk(), before);
}

TEST(SharedPreferences, IsOneInstanceUntilReplaced) {
    QTemporaryDir dir;
    FilePreferences fake(dir.path() + "/p.json");
    platform::setPreferences(&fake);
    EXPECT_EQ(runTask(platform::sharedPreferences()), &fake);
    // Done before fake leaves the scope, or the shared pointer would outlive the object it points
    // to.
    platform::setPreferences(nullptr);
    auto* a = runTask(platform::sharedPreferences());
    auto* b = runTask(platform::sharedPreferences());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, &fake);
}
