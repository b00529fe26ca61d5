/*
 * Supplies the download manager in use, falling back to one that refuses downloads.
 */
#include "platform/downloads/downloads.h"

namespace platform::downloads {

QCoro::Task<std::string> NoDownloadManager::enqueue(DownloadRequest) {
    throw DownloadsUnavailable();
    // Makes this a coroutine, so the exception is kept in the task and reaches the caller at
    // co_await.
    co_return std::string();
}

QCoro::Task<> NoDownloadManager::pause(std::string) {
    co_return;
}

QCoro::Task<> NoDownloadManager::remove(std::string, bool) {
    co_return;
}

namespace {
std::unique_ptr<DownloadManager>& current() {
    static std::unique_ptr<DownloadManager> manager;
    return manager;
}
}  // namespace

DownloadManager& downloadManager() {
    // Also runs after a reset to nullptr, so the default returns at the next use.
    if (!current()) current() = std::make_unique<NoDownloadManager>();
    return *current();
}

void setDownloadManager(std::unique_ptr<DownloadManager> manager) {
    current() = std::move(manager);
}

}  // namespace platform::downloads
