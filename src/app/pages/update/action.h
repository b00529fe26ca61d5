#pragma once

#include "framework/action.h"
#include "platform/version/version.h"

#include <optional>
#include <string>

enum class UpdateIndexAction {
    action,
    checkUpdate,
    downFail,
    downSuccess,
    downloading,
    onCheckUpdate,
    onUpdateDown,
    packageInfo,
};

// The payload of `downloading`.
struct DownloadProgress {
    double downloadProcess = 0;
    std::string downloadStatus;
};

class UpdateIndexActionCreator {
  public:
    static constexpr fw::ActionOf<UpdateIndexAction::onUpdateDown> onUpdateDown{};
    // The reply's "winLink"; none when the reply has none.
    static constexpr fw::ActionOf<UpdateIndexAction::checkUpdate, std::optional<std::string>> checkUpdate{};
    static constexpr fw::ActionOf<UpdateIndexAction::onCheckUpdate> onCheckUpdate{};
    static constexpr fw::ActionOf<UpdateIndexAction::packageInfo, platform::PackageInfo> packageInfo{};
};

// Nothing in the module sends these; the page's reducers still take them.
namespace update_index {
inline constexpr fw::ActionOf<UpdateIndexAction::downloading, DownloadProgress> downloading{};
inline constexpr fw::ActionOf<UpdateIndexAction::downSuccess> downSuccess{};
inline constexpr fw::ActionOf<UpdateIndexAction::downFail> downFail{};
}  // namespace update_index
