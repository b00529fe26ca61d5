#pragma once

#include "framework/action.h"
#include "pages/somedownload/item/state.h"

#include <memory>
#include <string>

enum class SomedownloadAction { action, init, onUpdateMessage, tabClick, updateMessage };

// The groups the page shows and the level they belong to, as the strip counts it (0 "基础学科").
struct SomeDownLevel {
    int level = 0;
    std::shared_ptr<const SomeDownGroups> groups;
};

class SomedownloadActionCreator {
  public:
    static constexpr fw::ActionOf<SomedownloadAction::updateMessage, SomeDownLevel> updateMessage{};
    // The course level: 1 "基础学科", 2 "本科学科", 3 "专科学科".
    static constexpr fw::ActionOf<SomedownloadAction::onUpdateMessage, int> onUpdateMessage{};
    static constexpr fw::ActionOf<SomedownloadAction::init, SomeDownLevel> init{};
};

// Nothing in the module sends it; the page's reducer still takes it.
namespace somedownload_main {
inline constexpr fw::ActionOf<SomedownloadAction::tabClick, std::string> tabClick{};
}  // namespace somedownload_main
