/*
 * Splits the application's version text at its first '+' into a version and a build number, and
 * hands out the one service that reports them, created on demand unless another was set.
 */
#include "platform/version/version.h"

#include <QCoreApplication>

#ifndef COLLEGE_VERSION
#define COLLEGE_VERSION ""
#endif

namespace platform {

// "2.4.1+317" gives "2.4.1"; "+317" and an empty text give "Unknown".
std::string versionText(const std::string& productVersion) {
    const std::string text = productVersion.substr(0, productVersion.find('+'));
    return text.empty() ? std::string("Unknown") : text;
}

PackageInfo packageInfoOf(const std::string& productVersion) {
    PackageInfo info;
    info.version = versionText(productVersion);
    const auto plus = productVersion.find('+');
    info.buildNumber = plus == std::string::npos ? std::string() : productVersion.substr(plus + 1);
    return info;
}

QCoro::Task<PackageInfo> BuildVersionService::packageInfo() {
    std::string product = QCoreApplication::applicationVersion().toStdString();
    if (product.empty()) product = COLLEGE_VERSION;
    co_return packageInfoOf(product);
}

namespace {
std::unique_ptr<VersionService>& current() {
    static std::unique_ptr<VersionService> service;
    return service;
}
}  // namespace

VersionService& versionService() {
    if (!current()) current() = std::make_unique<BuildVersionService>();
    return *current();
}

// Destroys the previous service, so references to it end here; after a null, versionService()
// creates the default again.
void setVersionService(std::unique_ptr<VersionService> service) {
    current() = std::move(service);
}

}  // namespace platform
