#pragma once

// The notice detail: one notice's title, date and HTML content.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct NewsDetailState : fw::Cloneable<NewsDetailState>, GlobalBaseState {
    std::int64_t id = 0;  // the notice to show
    std::optional<std::string> title;
    std::optional<std::string> content;  // HTML
    std::optional<std::string> creatDate;  // as the service sends it
    std::optional<std::int64_t> watched;   // kept, not shown
    // userInfo: from GlobalBaseState; its access token authorises the request.
};

namespace message_newsdetail {
// The "id" argument; 0 without one.
std::shared_ptr<NewsDetailState> initState(const ui::Args& args);
}  // namespace message_newsdetail
