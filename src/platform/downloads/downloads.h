#pragma once

// A background download manager: downloads that go on outside the page that started them. The
// desktop host provides none, so the one the module uses refuses every download.

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::downloads {

// Where a task stands, as the manager reports it.
enum class TaskStatus { enqueued, running, complete, failed, canceled, paused };

struct DownloadRequest {
    std::string url;
    std::string directory;  // where the file goes
    std::string fileName;   // "" lets the manager choose
    std::map<std::string, std::string> headers;
    bool showNotification = true;
    bool openFileFromNotification = true;
    bool requiresStorageNotLow = true;
    bool saveInPublicStorage = false;
};

class DownloadManager {
  public:
    virtual ~DownloadManager() = default;
    // Starts the download and yields its task id; throws when it cannot be started.
    virtual QCoro::Task<std::string> enqueue(DownloadRequest request) = 0;
    virtual QCoro::Task<> pause(std::string taskId) = 0;
    // Forgets the task and, when asked, what it downloaded.
    virtual QCoro::Task<> remove(std::string taskId, bool deleteContent) = 0;
};

struct DownloadsUnavailable : std::runtime_error {
    DownloadsUnavailable() : std::runtime_error("no background download manager on this platform") {}
};

// What the desktop has: every enqueue throws DownloadsUnavailable; as no task ever exists, pause
// and remove have nothing to do.
class NoDownloadManager final : public DownloadManager {
  public:
    QCoro::Task<std::string> enqueue(DownloadRequest request) override;
    QCoro::Task<> pause(std::string taskId) override;
    QCoro::Task<> remove(std::string taskId, bool deleteContent) override;
};

// The manager the module uses unless a test sets another. Never null.
DownloadManager& downloadManager();
void setDownloadManager(std::unique_ptr<DownloadManager> manager);  // nullptr restores the default

}  // namespace platform::downloads
