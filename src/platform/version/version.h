#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <string>

namespace platform {

// The installed version of the application: a version text and a build number, both "Unknown"
// until the platform answers.
struct PackageInfo {
    std::string version = "Unknown";
    std::string buildNumber = "Unknown";
};

class VersionService {
  public:
    virtual ~VersionService() = default;
    virtual QCoro::Task<PackageInfo> packageInfo() = 0;
};

// The application's own version: QCoreApplication::applicationVersion when the host set one,
// otherwise the version the build was made with; in both cases split at the first "+" into the
// version text and the build number (see packageInfoOf).
class BuildVersionService final : public VersionService {
  public:
    QCoro::Task<PackageInfo> packageInfo() override;
};

// The version text as the platform gives it, up to the first "+"; "Unknown" when empty.
std::string versionText(const std::string& productVersion);
// The version text as above and the build number after the first "+" ("" without a "+").
PackageInfo packageInfoOf(const std::string& productVersion);

// The service the module uses unless a test sets another. Never null.
VersionService& versionService();
void setVersionService(std::unique_ptr<VersionService> service);  // nullptr restores the default

}  // namespace platform
