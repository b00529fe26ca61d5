#pragma once

#include "framework/component.h"
#include "models/json_record.h"
#include "pages/somedownload/item/state.h"
#include "ui/core/element.h"

enum class SomeDownItemAction { action };

// One group: its heading and a card per file, whose "下载" opens the file's address in the browser.
class SomeDownItemComponent : public fw::Component<SomeDownItemState> {
  public:
    SomeDownItemComponent();
};

namespace somedownload_item {
// The card of one file.
ui::Element _buildItem(const models::Json& link);
}  // namespace somedownload_item
