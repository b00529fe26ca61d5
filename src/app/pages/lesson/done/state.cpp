#include "pages/lesson/done/state.h"

DoneItemConnector::DoneItemConnector()
    : Connector({
          .computed =
              [](const LessonDoneState& s) {
                  auto sub = std::make_shared<AdDoneState>();
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](LessonDoneState& s, const std::shared_ptr<AdDoneState>& sub) { s.list = sub->list; },
      }) {}

namespace lesson_done {

std::shared_ptr<LessonDoneState> initState(const ui::Args& args) {
    auto state = std::make_shared<LessonDoneState>();
    if (const auto found = args.find("curriculasId"); found != args.end()) {
        if (const auto* id = found->second.get<std::int64_t>()) state->curriculasId = *id;
    }
    return state;
}

}  // namespace lesson_done
