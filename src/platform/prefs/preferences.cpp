#include "platform/prefs/preferences.h"

#include "shared/json/json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPrefs, "college.prefs")

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// A user record and a few keys take a few KiB: a file larger than this was not written by us.
constexpr qint64 kMaxFileBytes = qint64{1} << 20;

// The bytes of the preferences file, or nothing when there is none to read: no file; a link, which
// is never followed (its target is someone else's file); anything but a regular file (a FIFO would
// block the open until a writer came, a device never ends); a file over the bound, which is
// damaged and is not read whole.
std::optional<QByteArray> readFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            qCWarning(lcPrefs) << "preferences file is a link, which is not followed; starting empty";
        } else if (errno != ENOENT) {
            qCWarning(lcPrefs) << "preferences file cannot be read; starting empty";
        }
        return std::nullopt;
    }
    QFile file;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        qCWarning(lcPrefs) << "preferences file is not a regular file; starting empty";
        return std::nullopt;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        qCWarning(lcPrefs) << "preferences file cannot be read; starting empty";
        return std::nullopt;
    }
    // What is read is bounded too: the file may have grown since it was measured.
    QByteArray bytes = st.st_size > kMaxFileBytes ? QByteArray() : file.read(kMaxFileBytes + 1);
    if (st.st_size > kMaxFileBytes || bytes.size() > kMaxFileBytes) {
        qCWarning(lcPrefs) << "preferences file is larger than" << kMaxFileBytes << "bytes: damaged; starting empty";
        return std::nullopt;
    }
    return bytes;
}

std::map<std::string, Preferences::Value> load(const QString& path) {
    std::map<std::string, Preferences::Value> values;
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes) return values;
    const std::optional<Json> doc =
        json::parse(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    if (!doc || !doc->is_object()) {
        qCWarning(lcPrefs) << "preferences file is damaged; starting empty";
        return values;
    }
    for (const auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            values[key] = value.get<std::int64_t>();
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT64_MAX) {
            values[key] = static_cast<std::int64_t>(value.get<std::uint64_t>());
        }
        // Anything else was not written by us and is dropped.
    }
    return values;
}

// The temporary files of saves that never finished (the process was killed mid-write) lie beside
// the file as "<name>.XXXXXX"; each may hold the token. Nothing but an interrupted save makes them.
void removeStaleSaves(const QString& path) {
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) return;
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(info.fileName())));
    for (const QString& name :
         dir.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        if (temporary.match(name).hasMatch() && !dir.remove(name))
            qCWarning(lcPrefs) << "a temporary file of an interrupted save cannot be removed";
    }
}

// Removes a link standing at `path` (not its target); false when one stays.
bool removeLink(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    return ::unlink(name.constData()) == 0;
}

// JSON text holds UTF-8 only: a key or text that is not UTF-8 cannot be saved, and held in memory
// it would make every later save fail.
bool isStorable(const std::string& key, const std::optional<Preferences::Value>& value) {
    try {
        (void)Json(key).dump();
        if (value) {
            if (const auto* text = std::get_if<std::string>(&*value)) (void)Json(*text).dump();
        }
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

template <typename T>
std::optional<T> lookup(const std::map<std::string, Preferences::Value>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

}  // namespace

FilePreferences::FilePreferences(QString path) : path_(std::move(path)), values_(load(path_)) {
    removeStaleSaves(path_);
}

std::optional<std::string> FilePreferences::getString(const std::string& key) const {
    return lookup<std::string>(values_, key);
}
std::optional<bool> FilePreferences::getBool(const std::string& key) const {
    return lookup<bool>(values_, key);
}
std::optional<std::int64_t> FilePreferences::getInt(const std::string& key) const {
    return lookup<std::int64_t>(values_, key);
}

std::vector<std::string> FilePreferences::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

QCoro::Task<bool> FilePreferences::setString(std::string key, std::string value) {
    return change(std::move(key), Value(std::move(value)));
}
QCoro::Task<bool> FilePreferences::setBool(std::string key, bool value) {
    return change(std::move(key), Value(value));
}
QCoro::Task<bool> FilePreferences::setInt(std::string key, std::int64_t value) {
    return change(std::move(key), Value(value));
}
QCoro::Task<bool> FilePreferences::remove(std::string key) {
    return change(std::move(key), std::nullopt);
}

QCoro::Task<bool> FilePreferences::clear() {
    values_.clear();
    co_return save();
}

QCoro::Task<bool> FilePreferences::change(std::string key, std::optional<Value> value) {
    // The change is applied before the task first suspends (it never does), so the order of
    // calls is the order of changes, awaited or not.
    if (!isStorable(key, value)) {
        qCWarning(lcPrefs) << "a preference that is not UTF-8 text is refused";
        co_return false;
    }
    if (value) {
        values_[key] = std::move(*value);
    } else {
        values_.erase(key);
    }
    co_return save();
}

bool FilePreferences::save() const {
    Json doc = Json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&](const auto& v) { doc[key] = v; }, value);
    }
    const std::string text = doc.dump();
    if (static_cast<qint64>(text.size()) > kMaxFileBytes) {
        qCWarning(lcPrefs) << "preferences would be larger than" << kMaxFileBytes
                           << "bytes, which no start reads back; the old file stays";
        return false;
    }
    const QFileInfo info(path_);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The save replaces the link itself: written through, it would put the token in the target.
    if (!removeLink(path_)) {
        qCWarning(lcPrefs) << "a link at the preferences path cannot be removed; nothing is written";
        return false;
    }
    QSaveFile file(path_);
    // The reason (a read-only folder, a full disk) is the system's text; it names no value.
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPrefs).noquote() << "preferences file cannot be written:" << file.errorString();
        return false;
    }
    // The temporary file takes the owner-only mode before anything is written to it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile commits a file whose writing failed (a full disk) and so would put a short file in
    // place of the whole old one: a write is checked, and flushed, before the commit.
    const bool whole =
        file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
        file.flush();
    if (!whole) {
        const QString reason = file.errorString();
        file.cancelWriting();
        qCWarning(lcPrefs).noquote() << "preferences file cannot be written whole; the old one stays:" << reason;
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcPrefs).noquote() << "preferences file cannot be written:" << file.errorString();
        return false;
    }
    return true;
}

namespace {
Preferences* override = nullptr;
}

QCoro::Task<Preferences*> sharedPreferences() {
    if (override) co_return override;
    static std::unique_ptr<FilePreferences> instance;
    if (!instance) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        instance = std::make_unique<FilePreferences>(dir + QStringLiteral("/preferences.json"));
    }
    co_return instance.get();
}

void setPreferences(Preferences* preferences) {
    override = preferences;
}

}  // namespace platform
