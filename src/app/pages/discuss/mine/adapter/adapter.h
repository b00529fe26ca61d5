#pragma once

// The post cards of the own-posts page.

#include "framework/component.h"
#include "pages/discuss/mine/state.h"

enum class MineApAction { action };

class MineConnector : public fw::Connector<DiscussMineState, MineApState> {
  public:
    MineConnector();
};

class MineApAdapter : public fw::Adapter<MineApState> {
  public:
    MineApAdapter();
};
