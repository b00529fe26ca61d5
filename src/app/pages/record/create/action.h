#pragma once

#include "framework/action.h"
#include "pages/record/checkitem/state.h"

#include <cstdint>
#include <optional>
#include <string>

// `delete_` is the row removal no control sends (deleting an own item reloads the form instead).
enum class RecordCreateAction { add, delete_, init, onDeleteItem, submit };

// An own item's row: its position in its group, its id and the group's key.
struct OwnItemRef {
    int index = 0;
    std::int64_t id = 0;
    std::string uniqueId;
};

class RecordCreateActionCreator {
  public:
    static constexpr fw::ActionOf<RecordCreateAction::onDeleteItem, OwnItemRef> onDeleteItem{};
    static constexpr fw::ActionOf<RecordCreateAction::add> onAdd{};
    static constexpr fw::ActionOf<RecordCreateAction::submit> onSubmit{};
    // None: the book has no form.
    static constexpr fw::ActionOf<RecordCreateAction::init, std::optional<CheckGroups>> onInit{};
};
