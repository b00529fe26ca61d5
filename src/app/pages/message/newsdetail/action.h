#pragma once

#include "framework/action.h"

#include <cstdint>
#include <optional>
#include <string>

enum class NewsDetailAction { action, onInit };

// What the page shows of a notice, as the start-up read it (an absent member stays empty).
struct NewsDetailMap {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> watched;
    std::optional<std::string> creatDate;
    std::optional<std::int64_t> type;  // read, not kept
    std::optional<std::string> title;
    std::optional<std::string> content;
};

class NewsDetailActionCreator {
  public:
    static constexpr fw::ActionOf<NewsDetailAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<NewsDetailAction::onInit, NewsDetailMap> onInit{};
};
