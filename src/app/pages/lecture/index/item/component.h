#pragma once

#include "framework/component.h"
#include "pages/lecture/index/item/state.h"

enum class LectureItemAction { action };

// One hall group: an arrow and the heading in bold, then one button per category, wrapped over as
// many lines as needed. A category opens its listing in the results page.
class LectureItemComponent : public fw::Component<LectureItemState> {
  public:
    LectureItemComponent();
};
