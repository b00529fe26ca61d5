/*
 * Checks addresses and hands the acceptable ones to the system's default handler. Asking and
 * opening share one parse and one scheme check, so both judge an address alike. A single
 * process-wide launcher is built on first use and can be replaced.
 */
#include "platform/launcher/launcher.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcLauncher, "college.platform.launcher")

namespace platform {

namespace {

QUrl parse(const std::string& url) {
    return QUrl(QString::fromStdString(url).trimmed(), QUrl::StrictMode);
}

bool isLaunchableUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    // "mailto:?subject=x" has an empty path, so it is refused for want of a recipient.
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
    return false;
}

}  // namespace

bool isLaunchable(const std::string& url) {
    return isLaunchableUrl(parse(url));
}

DesktopLauncher::DesktopLauncher(Opener open) : open_(std::move(open)) {
    if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QCoro::Task<bool> DesktopLauncher::canLaunch(std::string url) {
    co_return isLaunchable(url);
}

QCoro::Task<bool> DesktopLauncher::launch(std::string url) {
    const QUrl address = parse(url);
    if (!isLaunchableUrl(address)) {
        // Only the scheme is logged, as the rest may hold private data.
        qCInfo(lcLauncher) << "refused to open an address of scheme" << address.scheme();
        co_return false;
    }
    co_return open_(address);
}

namespace {
std::unique_ptr<Launcher>& current() {
    static std::unique_ptr<Launcher> launcher;
    return launcher;
}
}  // namespace

Launcher& launcher() {
    auto& l = current();
    if (!l) l = std::make_unique<DesktopLauncher>();
    return *l;
}

void setLauncher(std::unique_ptr<Launcher> launcher) {
    // Destroys the previous launcher, so a reference from launcher() must not be used after this.
    current() = std::move(launcher);
}

}  // namespace platform
