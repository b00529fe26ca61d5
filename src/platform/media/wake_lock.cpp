/*
 * Asks the desktop's screensaver over D-Bus to stay off, and withdraws the request later by the
 * cookie it answered with. Three fields steer this: what the caller wants, whether an Inhibit call
 * is unanswered, and the cookie held. enable and disable record the wish and send a call only when
 * none is pending; otherwise the reply handler compares the answer with the latest wish.
 */
#include "platform/media/wake_lock.h"

#include "platform/media/log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform::media {

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
}  // namespace

ScreenSaverWakeLock::ScreenSaverWakeLock(QDBusConnection bus, QString applicationName)
    : bus_(std::move(bus)), applicationName_(std::move(applicationName)) {}

ScreenSaverWakeLock::~ScreenSaverWakeLock() {
    wanted_ = false;
    if (cookie_ != 0) uninhibit();
}

void ScreenSaverWakeLock::enable() {
    if (wanted_) return;
    wanted_ = true;
    // With a call pending, enable, disable, enable still sends one Inhibit: its reply finds the
    // lock wanted and keeps the cookie.
    if (!waiting_ && cookie_ == 0) inhibit();
}

void ScreenSaverWakeLock::disable() {
    if (!wanted_) return;
    wanted_ = false;
    // Before the reply there is no cookie to give back, so the release is left to the reply
    // handler.
    if (!waiting_ && cookie_ != 0) uninhibit();
}

void ScreenSaverWakeLock::inhibit() {
    if (!bus_.isConnected()) {
        qCInfo(lcMedia) << "no session bus: the screen may sleep during playback";
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << applicationName_ << QStringLiteral("playing a lecture");
    waiting_ = true;
    // As a child of this object the watcher dies with it, so the handler cannot run on a destroyed
    // lock.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        waiting_ = false;
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCInfo(lcMedia) << "the screensaver refused to stay off:" << reply.error().message();
            emit stateChanged(false);
            return;
        }
        // Stored before the wish is checked, because uninhibit sends cookie_.
        cookie_ = reply.value();
        if (wanted_) {
            emit stateChanged(true);
        } else {
            uninhibit();  // released while the call was on its way
        }
    });
}

void ScreenSaverWakeLock::uninhibit() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
    call << cookie_;
    // Cleared before the signal, so a slot that calls enable again finds no cookie and sends a new
    // Inhibit.
    cookie_ = 0;
    // Does not wait for a reply; the signal below follows the sending.
    bus_.call(call, QDBus::NoBlock);
    emit stateChanged(false);
}

}  // namespace platform::media
