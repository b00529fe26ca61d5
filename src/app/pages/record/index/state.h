#pragma once

// The merit record's home: the merit books, and the two rule documents in the menu.

#include "framework/action.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/merit_simple.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct RuleLink {
    std::string title;
    std::string href;  // a whole address, or a path under the service's base URL
    friend bool operator==(const RuleLink&, const RuleLink&) = default;
};

struct RecordIndexState : fw::Cloneable<RecordIndexState>, GlobalBaseState {
    // The documents on the college's web site until the book list names the service's own.
    std::vector<RuleLink> links;
    std::optional<std::vector<merit_simple::Merits>> merits;  // none until the list has loaded
    // userInfo: from GlobalBaseState; its access token authorises the requests.
};

enum class RecordIndexAction { action, init, initLink, onclick };

class RecordIndexActionCreator {
  public:
    static constexpr fw::ActionOf<RecordIndexAction::init, std::vector<merit_simple::Merits>> onInit{};
    static constexpr fw::ActionOf<RecordIndexAction::initLink, std::vector<RuleLink>> onInitLink{};
    static constexpr fw::ActionOf<RecordIndexAction::onclick, std::int64_t> onClick{};
};

namespace record_index {
// The two documents at the addresses the settings give.
std::shared_ptr<RecordIndexState> initState(const ui::Args& args);
}  // namespace record_index
