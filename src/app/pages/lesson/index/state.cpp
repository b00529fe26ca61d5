/*
 * Creates the empty page state and maps it to and from the adapter's state.
 */
#include "pages/lesson/index/state.h"

LessonDetailConnector::LessonDetailConnector()
    : Connector({
          .computed =
              [](const LessonIndexState& s) {
                  auto sub = std::make_shared<LessonDetailState>();
                  // Before loading, the adapter's list keeps its default. Afterwards the pointers
                  // are copied, so both states share the same cards.
                  if (s.items) sub->list = *s.items;
                  return sub;
              },
          .set = [](LessonIndexState& s, const std::shared_ptr<LessonDetailState>& sub) { s.items = sub->list; },
      }) {}

namespace lesson_index {

std::shared_ptr<LessonIndexState> initState(const ui::Args&) {
    return std::make_shared<LessonIndexState>();
}

}  // namespace lesson_index
