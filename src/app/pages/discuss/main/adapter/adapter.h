#pragma once

// The post cards of the board list.

#include "framework/component.h"
#include "pages/discuss/main/state.h"

enum class DiscussApAction { action };

// Hands the page's rows to the adapter; nothing flows back.
class DiscussConnector : public fw::Connector<DiscussIndexState, DiscussApState> {
  public:
    DiscussConnector();
};

class DiscussApAdapter : public fw::Adapter<DiscussApState> {
  public:
    DiscussApAdapter();
};
