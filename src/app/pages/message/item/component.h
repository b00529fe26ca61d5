#pragma once

#include "framework/component.h"
#include "pages/message/state.h"

enum class NewsItemAction { action };

// One notice: its title and creation time; a tap opens the notice.
class NewsItemComponent : public fw::Component<NewsItemState> {
  public:
    NewsItemComponent();
};
