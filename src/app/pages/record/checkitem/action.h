#pragma once

#include "framework/action.h"
#include "models/business/gg_record.h"

#include <string>

enum class CheckItemAction { action, checked, chekedAll, disCheckedAll };

class CheckItemActionCreator {
  public:
    // Tick or clear every row of the group with this key.
    static constexpr fw::ActionOf<CheckItemAction::chekedAll, std::string> onCheckedAll{};
    static constexpr fw::ActionOf<CheckItemAction::disCheckedAll, std::string> onDischeckedAll{};
    // A row toggled by hand: its key is the group's, its id the row's position in the group.
    static constexpr fw::ActionOf<CheckItemAction::checked, gg_record::GgRecord> onChecked{};
};
