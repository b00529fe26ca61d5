/*
 * Declares the connector and adapter that together turn the post view's page state into a list of
 * cards.
 */
#pragma once

// The cards of the post view.

#include "framework/component.h"
#include "pages/discuss/view/state.h"

enum class ReplyApAction { action };

class DiscussViewConnector : public fw::Connector<DiscussViewState, ReplyApState> {
  public:
    DiscussViewConnector();
};

class ReplyApAdapter : public fw::Adapter<ReplyApState> {
  public:
    ReplyApAdapter();
};
