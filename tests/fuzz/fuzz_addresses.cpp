// Address rules on arbitrary text: the settings' address check, the address printed for a refused
// setting, the URL launcher's check, and a value from a reply written into a request path.

#include "platform/http/http_client.h"
#include "platform/launcher/launcher.h"
#include "platform/settings/settings.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fault(const char* what, const QString& value) {
    std::fprintf(stderr, "%s: %s\n", what, value.toUtf8().constData());
    std::abort();
}

const QString kBase = QStringLiteral("https://college.example/api");

// An accepted service address is https, or http on loopback, and forms a request address on the
// same host.
void checkSetting(const std::string& input) {
    const nlohmann::ordered_json document = {{"service", {{"baseUrl", input}}}};
    const platform::Settings s = platform::settingsFromJson(document);
    const QString value = QString::fromStdString(input);
    if (!s.serviceBaseUrl.isEmpty()) {
        const QUrl stored(s.serviceBaseUrl, QUrl::StrictMode);
        const QString scheme = stored.scheme().toLower();
        if (!stored.isValid() || stored.host().isEmpty()) fault("an accepted address is not valid", value);
        if (scheme != QLatin1String("https") &&
            !(scheme == QLatin1String("http") && platform::isLoopbackAddress(s.serviceBaseUrl)))
            fault("an accepted address is neither https nor loopback", value);
        const QUrl request = platform::http::resolveAddress(s.serviceBaseUrl, QStringLiteral("/auth/userinfo"));
        if (!request.isValid() || request.host() != stored.host())
            fault("an accepted address forms no request address on its host", value);
    }
    // A refused address is printed as withoutUserInfo gives it.
    const QUrl written(value, QUrl::TolerantMode);
    if (!written.password().isEmpty() || !written.userName().isEmpty()) {
        const QUrl printed(platform::withoutUserInfo(value), QUrl::TolerantMode);
        if (!printed.userInfo().isEmpty()) fault("an address is printed with its user information", value);
    }
}

void checkLauncher(const std::string& input) {
    if (!platform::isLaunchable(input)) return;
    const QString scheme = QUrl(QString::fromStdString(input).trimmed()).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
        fault("the launcher would open another scheme", QString::fromStdString(input));
}

// A value encoded as one component stays one segment of the service's path: it changes neither
// the host nor the path before it, and adds no query or fragment.
void checkPathSegment(const std::string& input) {
    const QString value = QString::fromStdString(input);
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String("..")) return;
    const QUrl url = platform::http::resolveAddress(kBase, QStringLiteral("/auth/shownews/") +
                                                               platform::http::encodeComponent(value));
    if (!url.isValid()) fault("a path with an encoded value is not valid", value);
    if (platform::http::originOf(url) != QLatin1String("https://college.example:443"))
        fault("an encoded value changed the origin", value);
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1String("/api/auth/shownews/")) ||
        path.mid(19).contains(QLatin1Char('/')) || url.hasQuery() || url.hasFragment())
        fault("an encoded value is more than one segment", value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkSetting(input);
    checkLauncher(input);
    checkPathSegment(input);
    (void)platform::withoutUserInfo(QString::fromStdString(input));
    return 0;
}
