#pragma once

#include "framework/action.h"
#include "pages/record/list/component.h"

#include <cstdint>
#include <memory>
#include <vector>

using RecordRows = std::vector<std::shared_ptr<RecordItemState>>;

// `onEdit`: a row's edit button; the page opens the editor and reloads on "mypop".
enum class RecordMainAction { action, init, reload, onEdit };

class RecordMainActionCreator {
  public:
    static constexpr fw::ActionOf<RecordMainAction::init, RecordRows> onInit{};
    static constexpr fw::ActionOf<RecordMainAction::reload> reload{};
    static constexpr fw::ActionOf<RecordMainAction::onEdit, std::int64_t> onEdit{};
};
