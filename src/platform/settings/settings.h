#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace platform {

// The deployment's settings: where the services and web pages live and the guest account.
// Read from "settings.json" beside the module, overridden key by key by a file of the same
// name in the user's configuration directory. Nothing here is compiled in.
struct Settings {
    // The college's REST service; its path ends in "/api".
    QString serviceBaseUrl;
    // The two rule documents on the college's web site (full addresses).
    QString meritRuleUrl;
    QString meritExplanationUrl;
    // The college's introduction page.
    QString introductionUrl;

    // The sibling organisation's media catalogue; its path ends in "/api/belrosa/".
    QString catalogueRoot;

    // The two blog sites' REST roots and the picture shown for posts without one.
    QString fineBlogRoot;
    QString cultureBlogRoot;
    QString placeholderPicture;

    // Roots of the three sites that carry the live channels.
    QString liveMainSite;
    QString liveStreamingSite;
    QString liveSiblingSite;

    // Web pages opened in the browser or the embedded web view.
    QString organisationBlogUrl;
    QString retrievalSiteUrl;
    QString webSearchUrl;
    QString blogViewUrl;
    QString searchEngineUrl;

    // The shared account of the trial sign-in.
    QString guestUserId;
    QString guestPassword;

    // The "auth" header value sent with downloads of a new client version.
    QString downloadAuth;

    // What was wrong with the files; each entry is one console line. A refused address is
    // left empty, so nothing is ever sent to it.
    QStringList problems;
};

// The settings the module runs with. Loaded (and its problems printed) on first use.
const Settings& settings();

// Replaces the settings for the rest of the process (tests point the services at their own
// servers with it). Nothing is validated or printed.
void setSettings(const Settings& settings);
// Forgets replaced or loaded settings; the next `settings()` loads the files again.
void resetSettings();

// Where the shipped defaults and the user's override live.
QString defaultSettingsPath();
QString userSettingsPath();

// Reads the two files (a missing override is fine) and validates the result.
Settings loadSettings(const QString& defaultsPath, const QString& overridePath);
// Builds settings from the merged JSON document and validates every address. An address with
// letters outside ASCII is kept in its encoded form (the host in punycode), as requests need it.
Settings settingsFromJson(const nlohmann::ordered_json& document);

// The address as it may be printed: without the user information ("user:password@") of its
// authority.
QString withoutUserInfo(const QString& address);

// True for http(s) addresses whose host is a loopback address ("localhost", 127.0.0.0/8, ::1).
bool isLoopbackAddress(const QString& address);

}  // namespace platform
