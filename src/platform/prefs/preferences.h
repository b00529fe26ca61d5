#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The key-value preferences store: texts, flags and whole numbers under text keys.
// Every change is applied to the store at once, in the order the calls are made, so an
// unawaited write can never land after a later one; the returned task reports whether the
// change reached the disk. A key or text that is not UTF-8 is refused: it changes nothing.
class Preferences {
  public:
    using Value = std::variant<std::string, bool, std::int64_t>;

    virtual ~Preferences() = default;

    // Absent keys and keys holding another type read as nothing.
    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    virtual std::optional<bool> getBool(const std::string& key) const = 0;
    virtual std::optional<std::int64_t> getInt(const std::string& key) const = 0;
    virtual std::vector<std::string> keys() const = 0;

    virtual QCoro::Task<bool> setString(std::string key, std::string value) = 0;
    virtual QCoro::Task<bool> setBool(std::string key, bool value) = 0;
    virtual QCoro::Task<bool> setInt(std::string key, std::int64_t value) = 0;
    virtual QCoro::Task<bool> remove(std::string key) = 0;
    virtual QCoro::Task<bool> clear() = 0;
};

// Preferences kept in one JSON file (JSON strings, booleans and integers keep each value's
// type). The file is replaced atomically and readable by its owner only, and only by a whole new
// file (a failed write keeps the old one); a damaged or unreadable file reads as an empty store.
// Only a regular file at the path is read: a link there is never followed, read or written through
// (it reads as no record, and a save puts a file in its place), anything else (a FIFO, a device)
// reads as empty without waiting, and a file over 1 MiB is damaged and not read whole; a store
// that would outgrow that bound is not written. Opening it removes the temporary files that
// interrupted saves left beside it.
class FilePreferences final : public Preferences {
  public:
    explicit FilePreferences(QString path);

    std::optional<std::string> getString(const std::string& key) const override;
    std::optional<bool> getBool(const std::string& key) const override;
    std::optional<std::int64_t> getInt(const std::string& key) const override;
    std::vector<std::string> keys() const override;

    QCoro::Task<bool> setString(std::string key, std::string value) override;
    QCoro::Task<bool> setBool(std::string key, bool value) override;
    QCoro::Task<bool> setInt(std::string key, std::int64_t value) override;
    QCoro::Task<bool> remove(std::string key) override;
    QCoro::Task<bool> clear() override;

    const QString& path() const { return path_; }

  private:
    QCoro::Task<bool> change(std::string key, std::optional<Value> value);
    bool save() const;

    QString path_;
    std::map<std::string, Value> values_;
};

// The one shared instance: the file "preferences.json" in the user's configuration directory,
// opened on first use. Tests replace it with setPreferences (nullptr restores the default).
QCoro::Task<Preferences*> sharedPreferences();
void setPreferences(Preferences* preferences);

}  // namespace platform
