#pragma once

#include "framework/action.h"
#include "framework/component.h"
#include "pages/lesson/index/item/state.h"

#include <vector>

enum class LessonItemAction { action, onChooseEpisode };

class LessonItemActionCreator {
  public:
    // The card's video button: the episode chooser over the card's episode maps. The page's
    // effect answers it.
    static constexpr fw::ActionOf<LessonItemAction::onChooseEpisode, std::vector<ui::ValueMap>> onChooseEpisode{};
};

// One course card: title, remark, the buttons "讲义下载" and "已完成", and the episode chooser.
class LessonItemComponent : public fw::Component<LessonItemState> {
  public:
    LessonItemComponent();
};

namespace lesson_index_item {
ui::Element buildView(const LessonItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace lesson_index_item
