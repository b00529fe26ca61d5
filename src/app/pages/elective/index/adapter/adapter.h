#pragma once

// The rows of the elective course selection page.

#include "framework/component.h"
#include "pages/elective/index/item/state.h"

#include <string>

enum class ElectiveApAction { action };

struct ElectiveApState : fw::ListState<ElectiveItemState, ElectiveApState> {
    std::string getItemType(int) const { return "electiveItem"; }
};

class ElectiveApAdapter : public fw::Adapter<ElectiveApState> {
  public:
    ElectiveApAdapter();
};
