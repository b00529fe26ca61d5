#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <string>

class QUrl;

namespace platform {

// Opens addresses with the system's default handler (the browser, the mail program).
class Launcher {
  public:
    virtual ~Launcher() = default;
    // Whether `url` is an address this launcher would open.
    virtual QCoro::Task<bool> canLaunch(std::string url) = 0;
    // Opens `url`; false when it is refused or the system could not start a handler.
    virtual QCoro::Task<bool> launch(std::string url) = 0;
};

// Only http and https addresses with a host, and mailto addresses, are ever opened.
bool isLaunchable(const std::string& url);

// The system's handler, reached through QDesktopServices, which starts it with the address as one
// argument (no shell). `open` replaces QDesktopServices::openUrl in tests.
class DesktopLauncher final : public Launcher {
  public:
    using Opener = std::function<bool(const QUrl& url)>;
    explicit DesktopLauncher(Opener open = {});
    QCoro::Task<bool> canLaunch(std::string url) override;
    QCoro::Task<bool> launch(std::string url) override;

  private:
    Opener open_;
};

// The launcher the module uses unless a test (or the module's start-up) sets another. Never null.
Launcher& launcher();
void setLauncher(std::unique_ptr<Launcher> launcher);  // nullptr restores the desktop launcher

}  // namespace platform
