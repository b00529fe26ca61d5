/*
 * Converts between the page state and the adapter's list, and builds the first page state. The
 * cards are shared pointers, so copying the list either way copies no card. Unset scores reach the
 * adapter as an empty list, but writing back sets scores even when the list is empty.
 */
#include "pages/score/main/state.h"

ScoreConnector::ScoreConnector()
    : Connector({
          .computed =
              [](const IndexState& s) {
                  auto sub = std::make_shared<ScoreApState>();
                  if (s.scores) sub->list = *s.scores;
                  return sub;
              },
          .set = [](IndexState& s, const std::shared_ptr<ScoreApState>& sub) { s.scores = sub->list; },
      }) {}

namespace score_main {

ScoreLevel defaultLevel() {
    ScoreLevel level;
    level.id = 1;
    level.course = 1;
    level.level = "基础班一年级";
    level.code = "eb";
    return level;
}

std::shared_ptr<IndexState> initState(const ui::Args&) {
    auto state = std::make_shared<IndexState>();
    state->levels = {defaultLevel()};
    return state;
}

}  // namespace score_main
