// GlobalStore::clearLocalCache over the preferences file and over a scripted store that fails or
// completes its writes late.

#include "global_store/action.h"
#include "global_store/store.h"
#include "platform/prefs/preferences.h"
#include "run_task.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::runTask;

// Checks what GlobalStore::clearLocalCache leaves in the preferences, first in a real file that a
// second FilePreferences reads back, then in an in-memory store that logs its changes. The call
// takes no arguments and finds its inputs through global state, so a test must install its
// Preferences with platform::setPreferences and publish a user before running it. The fixtures own
// the Preferences and uninstall it in TearDown, while the published user and theme stay in the
// global store until the next publish replaces them.
constexpr const char* kThemeText =
    R"({"themeName":"green","colorBean":{"red":"151","green":"215","blue":"178","opacity":"1.0"},"themeType":"green"})";

// The name matters: clearLocalCache stores no record for a user called "anonymity". Without the
// profile, data stays an empty optional, which toJson writes as null.
std::shared_ptr<const UserInfo> storedUser(const char* name, bool withProfile = true) {
    auto u = std::make_shared<UserInfo>();
    // The failure test searches the printed lines for this text, to show that an error message
    // does not carry the token.
    u->accessToken = "token-1";
    u->tokenType = "bearer";
    u->expiresIn = 1'765'604'800'000;
    u->code = 200;
    u->id = 7;
    u->name = name;
    u->account = "s1001";
    if (withProfile) {
        u->data.emplace();
        u->data->student = 3;
    }
    return u;
}

// Sets the theme too, because it is global state like the user and kThemeText is the text of the
// default theme. Callers keep their own pointer to the user to compare the stored record with it.
void publish(std::shared_ptr<const UserInfo> u) {
    GlobalStore::store().getState()->currentTheme =
        std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(std::move(u)));
}

// A set takes the order in which a store lists its keys out of the comparison.
std::set<std::string> keysOf(const platform::Preferences& prefs) {
    const auto keys = prefs.keys();
    return {keys.begin(), keys.end()};
}

// Qt takes a plain function pointer as its message handler, which cannot carry an object, so the
// handler finds the vector of the living capture here. There is one slot, so captures must not
// overlap.
std::vector<std::string>* capturedLines = nullptr;
void captureLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedLines) capturedLines->push_back(message.toStdString());
}

// Collects the console lines printed while it lives.
struct ConsoleCapture {
    std::vector<std::string> lines;
    QtMessageHandler previous;
    ConsoleCapture() {
        // Set before the handler is installed, so that the first message already has a place to
        // go; the destructor undoes the two steps in reverse.
        capturedLines = &lines;
        previous = qInstallMessageHandler(&captureLine);
    }
    ~ConsoleCapture() {
        qInstallMessageHandler(previous);
        capturedLines = nullptr;
    }
};

// ---- over the real preferences file ----

class ClearLocalCacheFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_unique<platform::FilePreferences>(path());
        // Only a raw pointer is handed over; the fixture stays the owner and TearDown withdraws it
        // before the members are destroyed.
        platform::setPreferences(prefs.get());
    }
    void TearDown() override { platform::setPreferences(nullptr); }
    QString path() const { return dir.filePath("preferences.json"); }
    // What the next start reads.
    platform::FilePreferences reread() const { return platform::FilePreferences(path()); }

    // Declared before prefs and so destroyed after it: the directory outlives the object that
    // writes into it.
    QTemporaryDir dir;
    std::unique_ptr<platform::FilePreferences> prefs;
};

// The preferences start empty here, so false and the empty text are what the clear writes when
// there is no earlier value to keep.
TEST_F(ClearLocalCacheFile, FirstRunLeavesExactlyTheFourKeysWithTheThemeTextAndTheUser) {
    const auto signedIn = storedUser("张三");
    publish(signedIn);
    runTask(GlobalStore::clearLocalCache());

    const platform::FilePreferences next = reread();
    EXPECT_EQ(keysOf(next),
              (std::set<std::string>{"current_theme_bean", "isFirstRun", "latest_message", "userInfo"}));
    // An empty optional does not equal false, so this fails for a missing key as well as for a
    // wrong value.
    EXPECT_EQ(next.getBool("isFirstRun"), false);
    EXPECT_EQ(next.getString("latest_message"), "");
    EXPECT_EQ(next.getString("current_theme_bean"), kThemeText);
    EXPECT_EQ(next.getString("userInfo"), signedIn->toJson().dump());
}

TEST_F(ClearLocalCacheFile, KeepsTheTwoValuesAndDropsPerMediaKeysAndTheOldUser) {
    // True is the opposite of what a first run leaves, so a kept value can be told from a default
    // written afresh.
    runTask(prefs->setBool("isFirstRun", true));
    runTask(prefs->setString("latest_message", "m-42"));
    runTask(prefs->setInt("1234", 95));
    runTask(prefs->setInt("98765", 3));
    runTask(prefs->setString("userInfo", storedUser("old")->toJson().dump()));
    runTask(prefs->setString("current_theme_bean", "{}"));
    const auto signedIn = storedUser("李四");
    publish(signedIn);

    runTask(GlobalStore::clearLocalCache());

    const platform::FilePreferences next = reread();
    EXPECT_EQ(keysOf(next),
              (std::set<std::string>{"current_theme_bean", "isFirstRun", "latest_message", "userInfo"}));
    EXPECT_EQ(next.getBool("isFirstRun"), true);
    EXPECT_EQ(next.getString("latest_message"), "m-42");
    EXPECT_EQ(next.getString("current_theme_bean"), kThemeText);
    EXPECT_EQ(next.getString("userInfo"), signedIn->toJson().dump());
}

// An old record is seeded first, so its absence afterwards shows that the clear removed it and
// that nothing was written in its place.
TEST_F(ClearLocalCacheFile, AnAnonymousUserLeavesNoStoredSignIn) {
    runTask(prefs->setString("userInfo", storedUser("old")->toJson().dump()));
    publish(storedUser("anonymity"));
    runTask(GlobalStore::clearLocalCache());
    EXPECT_EQ(keysOf(reread()),
              (std::set<std::string>{"current_theme_bean", "isFirstRun", "latest_message"}));
}

TEST_F(ClearLocalCacheFile, AUserWithoutProfileIsStoredWithNullData) {
    publish(storedUser("王五", /*withProfile=*/false));
    runTask(GlobalStore::clearLocalCache());
    const auto text = reread().getString("userInfo");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("data":null)"), std::string::npos) << *text;
}

// ---- over a scripted store ----

// An in-memory store that applies each change when it is called, as the real one does, and can
// fail a change or finish it only after a while.
class ScriptedPreferences final : public platform::Preferences {
  public:
    // Both failures leave the values and the applied list untouched. They differ in what the
    // awaiting caller gets: an exception, or a task that completes with false.
    enum class Failure { none, throws, reportsFalse };

    std::map<std::string, Value> values;
    std::vector<std::string> applied;    // changes in the order they were applied
    std::vector<std::string> completed;  // changes in the order their tasks finished
    // A key without an entry here succeeds, and one without an entry in latency finishes at once.
    std::map<std::string, Failure> failures;
    std::map<std::string, std::chrono::milliseconds> latency;

    std::optional<std::string> getString(const std::string& key) const override {
        return get<std::string>(key);
    }
    std::optional<bool> getBool(const std::string& key) const override { return get<bool>(key); }
    std::optional<std::int64_t> getInt(const std::string& key) const override {
        return get<std::int64_t>(key);
    }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& entry : values) out.push_back(entry.first);
        return out;
    }
    QCoro::Task<bool> setString(std::string key, std::string value) override {
        return change(this, std::move(key), Value(std::move(value)));
    }
    QCoro::Task<bool> setBool(std::string key, bool value) override {
        return change(this, std::move(key), Value(value));
    }
    QCoro::Task<bool> setInt(std::string key, std::int64_t value) override {
        return change(this, std::move(key), Value(value));
    }
    QCoro::Task<bool> remove(std::string key) override { return change(this, std::move(key), std::nullopt); }
    // The clear goes by the pseudo-key "*", so a test can delay it or find it in the logs like any
    // single write.
    QCoro::Task<bool> clear() override { return change(this, "*", std::nullopt); }

  private:
    // A missing key and a value of another type both read as none: getInt on a key that holds a
    // bool gives nullopt.
    template <typename T>
    std::optional<T> get(const std::string& key) const {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return std::nullopt;
    }

    // A QCoro task starts running when called, so the change is applied even if nobody awaits it.
    // Key and value are taken by value because they must live on in the coroutine across the
    // sleep.
    static QCoro::Task<bool> change(ScriptedPreferences* self, std::string key, std::optional<Value> value) {
        const auto failure = self->failures.count(key) ? self->failures.at(key) : Failure::none;
        // The exception is kept in the task and rethrown where it is awaited; for a task nobody
        // awaits it never surfaces.
        if (failure == Failure::throws) throw std::runtime_error("disk full");
        if (failure == Failure::none) {
            if (key == "*") {
                self->values.clear();
            } else if (value) {
                self->values[key] = *value;
            } else {
                self->values.erase(key);
            }
            self->applied.push_back(key);
        }
        // Sleeping comes after the change, so latency moves an entry in completed but not in
        // applied.
        if (self->latency.count(key)) co_await QCoro::sleepFor(self->latency.at(key));
        self->completed.push_back(key);
        co_return failure == Failure::none;
    }
};

class ClearLocalCacheScripted : public ::testing::Test {
  protected:
    void SetUp() override {
        // Assigning the whole map also drops what an earlier run left, which lets a test call
        // SetUp again. The "1234" entry has to be gone after every clear.
        prefs.values = {
            {"isFirstRun", true}, {"latest_message", std::string("m-1")}, {"1234", std::int64_t{5}}};
        platform::setPreferences(&prefs);
        publish(signedIn);
    }
    void TearDown() override { platform::setPreferences(nullptr); }

    ScriptedPreferences prefs;
    std::shared_ptr<const UserInfo> signedIn = storedUser("张三");
};

TEST_F(ClearLocalCacheScripted, AFailureAfterTheClearEndsTheOperationAndIsPrintedNotThrown) {
    using Failure = ScriptedPreferences::Failure;
    struct Case {
        const char* failingKey;
        Failure failure;
        // The keys written before the failing one, in the order isFirstRun, latest_message,
        // current_theme_bean, userInfo. If latest_message throws, only isFirstRun is left.
        std::set<std::string> left;
    };
    const Case cases[] = {
        {"isFirstRun", Failure::throws, {}},
        {"isFirstRun", Failure::reportsFalse, {}},
        {"latest_message", Failure::throws, {"isFirstRun"}},
        {"userInfo", Failure::reportsFalse, {"isFirstRun", "latest_message", "current_theme_bean"}},
        // The theme write is not awaited: its failure goes unreported and the user is still stored.
        {"current_theme_bean", Failure::throws, {"isFirstRun", "latest_message", "userInfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failingKey) + (c.failure == Failure::throws ? " throws" : " fails"));
        // The framework ran SetUp once for the whole test; each further case needs the starting
        // values back, since the previous clear emptied them.
        SetUp();
        prefs.failures = {{c.failingKey, c.failure}};
        prefs.applied.clear();
        ConsoleCapture console;
        EXPECT_NO_THROW(runTask(GlobalStore::clearLocalCache()));
        EXPECT_EQ(keysOf(prefs), c.left);
        const bool reported = std::string(c.failingKey) != "current_theme_bean";
        EXPECT_EQ(console.lines.size(), reported ? 1u : 0u);
        if (reported && !console.lines.empty()) {
            EXPECT_NE(console.lines[0].find("clearing the local cache failed"), std::string::npos);
            EXPECT_EQ(console.lines[0].find("token-1"), std::string::npos);
        }
    }
}

TEST_F(ClearLocalCacheScripted, ALateThemeWriteNeverLandsAfterTheUserRecord) {
    // The theme write finishes long after the user write; its change was applied first all the same.
    prefs.latency = {{"current_theme_bean", 50ms}};
    runTask(GlobalStore::clearLocalCache());
    // Applied order follows the calls, with "*" for the clear itself, so the theme precedes the
    // user although its task is still asleep.
    EXPECT_EQ(prefs.applied, (std::vector<std::string>{"*", "isFirstRun", "latest_message",
                                                       "current_theme_bean", "userInfo"}));
    EXPECT_EQ(prefs.completed.back(), "userInfo") << "the operation does not wait for the theme write";

    // Four changes are complete when the operation returns and the theme is the fifth. Waiting for
    // it also keeps prefs alive until the sleeping task has finished using it.
    ASSERT_TRUE(testing_support::waitUntil([&] { return prefs.completed.size() == 5; }));
    EXPECT_EQ(prefs.completed.back(), "current_theme_bean");
    EXPECT_EQ(keysOf(prefs),
              (std::set<std::string>{"current_theme_bean", "isFirstRun", "latest_message", "userInfo"}));
    EXPECT_EQ(prefs.getString("userInfo"), signedIn->toJson().dump());
    EXPECT_EQ(prefs.getString("current_theme_bean"), kThemeText);
    EXPECT_EQ(prefs.getBool("isFirstRun"), true);
    EXPECT_EQ(prefs.getString("latest_message"), "m-1");
}

TEST_F(ClearLocalCacheScripted, TheUserIsReadAfterTheWaitsNotBefore) {
    // A user published while the clear is in flight is the one stored.
    prefs.latency = {{"*", 20ms}};
    // Runs up to the delayed clear and returns here suspended. No event loop turns before runTask,
    // so the dispatch below is certain to come before the operation resumes.
    auto running = GlobalStore::clearLocalCache();
    const auto later = storedUser("赵六");
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(later));
    runTask(std::move(running));
    EXPECT_EQ(prefs.getString("userInfo"), later->toJson().dump());
}

}  // namespace
