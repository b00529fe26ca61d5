/*
 * Creates the page state from its route argument and links its rows to the adapter in both
 * directions. The way back matters: without `set`, a toggled box would not reach the list that the
 * save reads.
 */
#include "pages/lesson/done/state.h"

#include "common/kit/route_args.h"

DoneItemConnector::DoneItemConnector()
    : Connector({
          .computed =
              [](const LessonDoneState& s) {
                  auto sub = std::make_shared<AdDoneState>();
                  // Until the answer is read the adapter shows no rows.
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](LessonDoneState& s, const std::shared_ptr<AdDoneState>& sub) { s.list = sub->list; },
      }) {}

namespace lesson_done {

std::shared_ptr<LessonDoneState> initState(const ui::Args& args) {
    auto state = std::make_shared<LessonDoneState>();
    state->curriculasId = kit::argumentOr<std::int64_t>(args, "curriculasId", 0);
    return state;
}

}  // namespace lesson_done
