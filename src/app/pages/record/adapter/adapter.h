/*
 * Gives rows at any index the same type name, "recordItem", so the adapter gets by with a single
 * component entry.
 */
#pragma once

// The rows of the evaluation table.

#include "framework/component.h"
#include "pages/record/list/component.h"

#include <string>

enum class RecordAction { action };

struct RecordState : fw::ListState<RecordItemState, RecordState> {
    std::string getItemType(int) const { return "recordItem"; }
};

class RecordAdapter : public fw::Adapter<RecordState> {
  public:
    RecordAdapter();
};
