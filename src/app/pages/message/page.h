#pragma once

#include "framework/page.h"
#include "pages/message/state.h"

// The messages pane of both shells; it has no route of its own.
class MessagePage : public fw::Page<MessageState> {
  public:
    MessagePage();
};

namespace message {
ui::Element buildView(const MessageState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}
