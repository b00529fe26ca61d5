#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::media {

// Keeps the screen from dimming or locking while a lecture plays.
class WakeLock {
  public:
    virtual ~WakeLock() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
};

// The freedesktop screensaver inhibition over the session bus. The calls are asynchronous;
// a release that comes before the screensaver has answered is applied once it answers.
// Without a session bus or screensaver service the lock does nothing (and says so in the log).
class ScreenSaverWakeLock final : public QObject, public WakeLock {
    Q_OBJECT
  public:
    explicit ScreenSaverWakeLock(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QString applicationName = QStringLiteral("college"));
    ~ScreenSaverWakeLock() override;

    void enable() override;
    void disable() override;
    bool isEnabled() const override { return wanted_; }
    // The screensaver's cookie while it holds our inhibition (0: it holds none).
    std::uint32_t cookie() const { return cookie_; }

  signals:
    // The screensaver answered: it inhibits now (true) or released / refused (false).
    void stateChanged(bool inhibited);

  private:
    void inhibit();
    void uninhibit();

    QDBusConnection bus_;
    QString applicationName_;
    bool wanted_ = false;
    bool waiting_ = false;  // an Inhibit call is on its way
    std::uint32_t cookie_ = 0;
};

// A stand-in for tests: records each switch in order.
class RecordingWakeLock final : public WakeLock {
  public:
    void enable() override {
        enabled_ = true;
        calls.push_back(true);
    }
    void disable() override {
        enabled_ = false;
        calls.push_back(false);
    }
    bool isEnabled() const override { return enabled_; }

    std::vector<bool> calls;  // true: enable, false: disable

  private:
    bool enabled_ = false;
};

}  // namespace platform::media
