#pragma once

// The update page's download list: the adapter over the page's `list`, which stays empty.

#include "framework/component.h"
#include "pages/update/state.h"

#include <string>

enum class UpdateAction { action };

struct UpdateState : fw::ListState<UpdateItemState, UpdateState> {
    std::string getItemType(int) const { return "updateItem"; }
};

class UpdateItemConnector : public fw::Connector<UpdateIndexState, UpdateState> {
  public:
    UpdateItemConnector();
};

class UpdateAdapter : public fw::Adapter<UpdateState> {
  public:
    UpdateAdapter();
};
