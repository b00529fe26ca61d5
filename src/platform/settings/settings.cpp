/*
 * Builds the program's settings from two JSON files: the user's file is merged over the shipped
 * one, and a table that ties each key to a field then picks the values out of the result. A bad
 * file or value does not stop the load; it adds a line to the list of problems, and a field
 * without a usable value stays empty. The copy the whole process shares is built when settings()
 * finds none, and only that path prints the problems.
 */
#include "platform/settings/settings.h"

#include "shared/json/json_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <dlfcn.h>

#include <memory>
#include <optional>

Q_LOGGING_CATEGORY(lcSettings, "college.settings")

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "settings.json";

// An Address must pass addressProblem and is stored as encodedAddress returns it; a Text is stored
// exactly as read, even when empty.
enum class Kind { Address, Text };

struct Key {
    const char* section;
    const char* name;
    Kind kind;
    QString Settings::*field;
};

// A key is read only if it has a row here; other keys in the files are passed over without a
// problem line.
const Key kKeys[] = {
    {"service", "baseUrl", Kind::Address, &Settings::serviceBaseUrl},
    {"service", "meritRuleUrl", Kind::Address, &Settings::meritRuleUrl},
    {"service", "meritExplanationUrl", Kind::Address, &Settings::meritExplanationUrl},
    {"service", "introductionUrl", Kind::Address, &Settings::introductionUrl},
    {"catalogue", "root", Kind::Address, &Settings::catalogueRoot},
    {"blogs", "fineRoot", Kind::Address, &Settings::fineBlogRoot},
    {"blogs", "cultureRoot", Kind::Address, &Settings::cultureBlogRoot},
    {"blogs", "placeholderPicture", Kind::Address, &Settings::placeholderPicture},
    {"live", "mainSite", Kind::Address, &Settings::liveMainSite},
    {"live", "streamingSite", Kind::Address, &Settings::liveStreamingSite},
    {"live", "siblingSite", Kind::Address, &Settings::liveSiblingSite},
    {"pages", "organisationBlog", Kind::Address, &Settings::organisationBlogUrl},
    {"pages", "retrievalSite", Kind::Address, &Settings::retrievalSiteUrl},
    {"pages", "webSearch", Kind::Address, &Settings::webSearchUrl},
    {"pages", "blogView", Kind::Address, &Settings::blogViewUrl},
    {"pages", "searchEngine", Kind::Address, &Settings::searchEngineUrl},
    {"guest", "userId", Kind::Text, &Settings::guestUserId},
    {"guest", "password", Kind::Text, &Settings::guestPassword},
    {"downloads", "auth", Kind::Text, &Settings::downloadAuth},
};

// Values of `over` replace those of `base`; objects are merged member by member.
void mergeInto(Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        // Only two objects are merged; any other pair is replaced whole. With {"live":
        // {"mainSite": "a", "siblingSite": "b"}} below and {"live": {"mainSite": "c"}} above,
        // "siblingSite" keeps "b", whereas {"live": 5} above would drop both and have them
        // reported as missing.
        if (base.contains(it.key()) && base[it.key()].is_object() && it.value().is_object())
            mergeInto(base[it.key()], it.value());
        else
            base[it.key()] = it.value();
    }
}

// Reads one settings file. A missing file yields nothing; an unreadable one adds a problem.
std::optional<Json> readFile(const QString& path, QStringList& problems, bool required) {
    QFile file(path);
    if (!file.exists()) {
        if (required) problems << QStringLiteral("settings: the file \"%1\" was not found").arg(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        problems << QStringLiteral("settings: the file \"%1\" cannot be opened").arg(path);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    std::optional<Json> document =
        json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Broken JSON and a valid list or number end alike, so a document that gets past here is an
    // object, as mergeInto and settingsFromJson expect.
    if (!document || !document->is_object()) {
        problems << QStringLiteral("settings: the file \"%1\" is not a JSON object and is ignored").arg(path);
        return std::nullopt;
    }
    return document;
}

QString keyName(const Key& key) {
    return QStringLiteral("%1.%2").arg(key.section, key.name);
}

// The reason an address setting is refused, or nothing when it may be used.
std::optional<QString> addressProblem(const QString& value) {
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("it is not a valid address");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return std::nullopt;
    if (scheme == QLatin1String("http")) {
        if (isLoopbackAddress(value)) return std::nullopt;
        return QStringLiteral("plain http is allowed only for a loopback address; use https");
    }
    return QStringLiteral("only https addresses are allowed");
}

// An address as requests use it: one with letters outside ASCII (an internationalised host name,
// full-width letters) in its encoded form, the host in punycode; an ASCII one as it is written.
QString encodedAddress(const QString& value) {
    for (const QChar c : value) {
        if (c.unicode() >= 0x80) return QString::fromLatin1(QUrl(value, QUrl::StrictMode).toEncoded());
    }
    return value;
}

struct Loaded {
    std::unique_ptr<Settings> current;
};

Loaded& loaded() {
    static Loaded instance;
    return instance;
}

}  // namespace

QString withoutUserInfo(const QString& address) {
    // By its text, so that an address too broken to parse is printed without them too.
    static const QRegularExpression userInfo(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*:)?//[^/?#]*@"));
    const QRegularExpressionMatch match = userInfo.match(address);
    if (!match.hasMatch()) return address;
    return match.captured(1) + QStringLiteral("//") + address.mid(match.capturedEnd());
}

// Judges the host alone; addressProblem has settled the scheme before it asks.
bool isLoopbackAddress(const QString& address) {
    const QUrl url(address);
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // QUrl gives an IPv6 host without its square brackets.
    if (host == QLatin1String("::1")) return true;
    static const QRegularExpression ipv4(QStringLiteral("^127\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const auto match = ipv4.match(host);
    if (!match.hasMatch()) return false;
    // The pattern lets each part reach 999, so the range needs its own check.
    for (int i = 1; i <= 3; ++i)
        if (match.captured(i).toInt() > 255) return false;
    return true;
}

Settings settingsFromJson(const Json& document) {
    Settings settings;
    for (const Key& key : kKeys) {
        const QString name = keyName(key);
        const Json* section = document.contains(key.section) ? &document.at(key.section) : nullptr;
        if (!section || !section->is_object() || !section->contains(key.name)) {
            settings.problems << QStringLiteral("settings: \"%1\" is missing").arg(name);
            continue;
        }
        const Json& raw = section->at(key.name);
        if (!raw.is_string()) {
            settings.problems << QStringLiteral("settings: \"%1\" must be a text and is ignored").arg(name);
            continue;
        }
        QString value = QString::fromStdString(raw.get<std::string>());
        if (key.kind == Kind::Address) {
            if (const auto problem = addressProblem(value)) {
                // All three values go into one arg() call: with chained calls, a "%20" inside the
                // address could be taken for a place marker. User information is cut out because
                // this line ends up in the log.
                settings.problems << QStringLiteral("settings: \"%1\" = \"%2\" is refused: %3")
                                         .arg(name, withoutUserInfo(value), *problem);
                continue;
            }
            value = encodedAddress(value);
        }
        settings.*key.field = value;
    }
    return settings;
}

// Merging comes before validation, so a refused address in the user's file leaves the field empty
// and does not bring back the shipped one. Without the defaults file the merge starts from an
// empty object, and each key the user's file lacks is reported.
Settings loadSettings(const QString& defaultsPath, const QString& overridePath) {
    QStringList problems;
    Json document = Json::object();
    if (auto defaults = readFile(defaultsPath, problems, true)) document = std::move(*defaults);
    if (!overridePath.isEmpty()) {
        if (auto over = readFile(overridePath, problems, false)) mergeInto(document, *over);
    }
    Settings settings = settingsFromJson(document);
    settings.problems = problems + settings.problems;
    return settings;
}

QString defaultSettingsPath() {
    // Beside the module that holds this code ("data/app.so"); a program that links it
    // statically looks in its own "data" directory.
    Dl_info info{};
    // dladdr finds the binary that contains this very function, which may differ from the running
    // program; it returns 0 on failure.
    if (dladdr(reinterpret_cast<void*>(&defaultSettingsPath), &info) != 0 && info.dli_fname) {
        const QFileInfo module(QString::fromLocal8Bit(info.dli_fname));
        const QString beside = module.absoluteDir().filePath(QLatin1String(kFileName));
        if (module.suffix() == QLatin1String("so") && QFileInfo::exists(beside)) return beside;
    }
    // Existence is not tested here; readFile reports the path if nothing is there.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/") + kFileName);
}

QString userSettingsPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An empty path tells loadSettings to skip the override.
    if (dir.isEmpty()) return {};
    return QDir(dir).filePath(QLatin1String(kFileName));
}

// The reference holds until the next setSettings or resetSettings, which destroy the object behind
// it.
const Settings& settings() {
    auto& state = loaded();
    if (!state.current) {
        state.current = std::make_unique<Settings>(loadSettings(defaultSettingsPath(), userSettingsPath()));
        for (const QString& line : state.current->problems) qCWarning(lcSettings).noquote() << line;
    }
    return *state.current;
}

void setSettings(const Settings& settings) {
    // The copy is complete before the old object goes, so passing in the result of settings()
    // works.
    loaded().current = std::make_unique<Settings>(settings);
}

void resetSettings() {
    loaded().current.reset();
}

}  // namespace platform
