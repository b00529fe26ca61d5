#pragma once

#include "framework/action.h"
#include "pages/record/checkitem/state.h"

#include <optional>

enum class RecordEditAction { action, init, submit };

// What the load found: the groups with the stored ticks, and the book the record belongs to.
struct EditedRecord {
    CheckGroups groups;
    std::int64_t meritId = 0;
};

class RecordEditActionCreator {
  public:
    // None: the reply could not be turned into a form.
    static constexpr fw::ActionOf<RecordEditAction::init, std::optional<EditedRecord>> onInit{};
    static constexpr fw::ActionOf<RecordEditAction::submit> onSubmit{};
};
