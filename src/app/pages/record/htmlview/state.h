#pragma once

// One rule document of the merit record: heading, date and HTML body.

#include "framework/action.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/merit_replies.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>

struct HtmlViewState : fw::Cloneable<HtmlViewState>, GlobalBaseState {
    std::string pageUrl;  // a whole address, or a path under the service's base URL
    std::optional<std::string> html;
    std::optional<std::string> heading;
    std::optional<std::string> date;  // as the service sends it
    // userInfo: from GlobalBaseState; its access token authorises the request.
};

enum class HtmlViewAction { action, init };

class HtmlViewActionCreator {
  public:
    static constexpr fw::ActionOf<HtmlViewAction::init, merit_replies::RuleDocument> onInit{};
};
