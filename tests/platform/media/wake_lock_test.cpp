// The screensaver wake lock against a screensaver service on a private session bus.
#include "platform/media/wake_lock.h"
#include "run_task.h"

#include <gmock/gmock.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using platform::media::ScreenSaverWakeLock;
using testing_support::waitUntil;

namespace media_test {

// Answers Inhibit with increasing cookies and records every call.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    QStringList calls;
    QList<uint> inhibited;  // cookies handed out and not yet released

  public slots:
    // The cookies run 41, 42 and so on, in the order of the calls.
    uint Inhibit(const QString& application, const QString& reason) {
        calls << QStringLiteral("Inhibit %1 (%2)").arg(application, reason);
        inhibited << next_;
        return next_++;
    }
    void UnInhibit(uint cookie) {
        calls << QStringLiteral("UnInhibit %1").arg(cookie);
        // An unknown cookie removes nothing, but the call is still recorded.
        inhibited.removeAll(cookie);
    }

  private:
    // Starts well above 0, which the lock's cookie() gives while it holds nothing.
    uint next_ = 41;
};

}  // namespace media_test

namespace {

// Every test has a bus daemon of its own, with the screensaver and the lock on two separate
// connections to it. Answers arrive through the event loop, so the tests wait for them.
class WakeLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without forking the daemon stays our child process, so that kill() reaches it. It prints
        // its address as one line, which is read below.
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(daemon_.waitForStarted(5000)) << "dbus-daemon is missing";
        ASSERT_TRUE(waitUntil([&] { return daemon_.canReadLine(); }, 5s));
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        service_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, "screensaver"));
        ASSERT_TRUE(service_->isConnected());
    }
    void TearDown() override {
        // Qt keeps connections by name and connectToBus() returns an existing one. Left in place,
        // these names would give the next test a connection to this test's dead daemon.
        QDBusConnection::disconnectFromBus("screensaver");
        QDBusConnection::disconnectFromBus("client");
        daemon_.kill();
        daemon_.waitForFinished();
    }
    void offerScreenSaver() {
        // A failed assertion here leaves just this helper; the calling test goes on, though marked
        // as failed.
        ASSERT_TRUE(service_->registerService("org.freedesktop.ScreenSaver"));
        ASSERT_TRUE(service_->registerObject("/org/freedesktop/ScreenSaver", &screenSaver_,
                                             QDBusConnection::ExportAllSlots));
    }
    QDBusConnection client() { return QDBusConnection::connectToBus(address_, "client"); }

    QProcess daemon_;
    QString address_;
    std::unique_ptr<QDBusConnection> service_;
    media_test::FakeScreenSaver screenSaver_;
};

TEST_F(WakeLockTest, InhibitsWhileEnabledAndReleasesItsOwnCookie) {
    offerScreenSaver();
    ScreenSaverWakeLock lock(client(), "college");
    QSignalSpy state(&lock, &ScreenSaverWakeLock::stateChanged);
    lock.enable();
    EXPECT_TRUE(lock.isEnabled());
    ASSERT_TRUE(waitUntil([&] { return state.count() == 1; }, 5s));
    EXPECT_TRUE(state.at(0).at(0).toBool());
    EXPECT_EQ(lock.cookie(), 41u);
    lock.enable();  // a second switch-on asks nothing more
    // The call list below holds a single Inhibit, which proves that the second enable() sent none.
    lock.disable();
    EXPECT_FALSE(lock.isEnabled());
    ASSERT_TRUE(waitUntil([&] { return screenSaver_.inhibited.isEmpty(); }, 5s));
    EXPECT_EQ(screenSaver_.calls, (QStringList{"Inhibit college (playing a lecture)", "UnInhibit 41"}));

    lock.enable();
    // 42 shows that the lock asked anew instead of reusing the released 41.
    ASSERT_TRUE(waitUntil([&] { return lock.cookie() == 42u; }, 5s));
    EXPECT_EQ(screenSaver_.inhibited, QList<uint>{42});
}

TEST_F(WakeLockTest, ASwitchOffBeforeTheAnswerStillReleases) {
    offerScreenSaver();
    ScreenSaverWakeLock lock(client());
    lock.enable();
    // The event loop has not run since enable(), so the cookie is not known yet. The lock must
    // remember the switch-off and release the cookie when it arrives.
    lock.disable();
    ASSERT_TRUE(waitUntil([&] { return screenSaver_.calls.size() == 2; }, 5s));
    EXPECT_TRUE(screenSaver_.inhibited.isEmpty());
    EXPECT_EQ(lock.cookie(), 0u);
}

TEST_F(WakeLockTest, ClosingThePageWithTheLockOnReleasesIt) {
    offerScreenSaver();
    {
        ScreenSaverWakeLock lock(client());
        lock.enable();
        // Waiting for the cookie makes sure that the destructor releases a lock really held, not a
        // request still unanswered.
        ASSERT_TRUE(waitUntil([&] { return lock.cookie() != 0; }, 5s));
    }
    EXPECT_TRUE(waitUntil([&] { return screenSaver_.inhibited.isEmpty(); }, 5s));
}

TEST_F(WakeLockTest, WithoutAScreenSaverOrABusNothingBreaks) {
    ScreenSaverWakeLock noService(client());
    QSignalSpy state(&noService, &ScreenSaverWakeLock::stateChanged);
    noService.enable();
    // A failed request is announced as well, once and with false.
    ASSERT_TRUE(waitUntil([&] { return state.count() == 1; }, 5s));
    EXPECT_FALSE(state.at(0).at(0).toBool());
    EXPECT_EQ(noService.cookie(), 0u);
    noService.disable();

    // No connection has this name, so the object is not connected. isEnabled() follows the switch
    // and not whether a lock is held.
    ScreenSaverWakeLock noBus(QDBusConnection(QStringLiteral("nowhere")));
    noBus.enable();
    EXPECT_TRUE(noBus.isEnabled());
    noBus.disable();
    EXPECT_FALSE(noBus.isEnabled());
}

}  // namespace

#include "wake_lock_test.moc"
