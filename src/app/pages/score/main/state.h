#pragma once

// The grades page: the course cards of one class level, the two score report buttons, and the
// class levels of the student's history in the app-bar menu.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/shapes.h"
#include "pages/score/adapter/adapter.h"
#include "pages/score/item/state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using ScoreLevel = models::shapes::Level;

struct IndexState : fw::Cloneable<IndexState>, GlobalBaseState {
    std::optional<ScoreList> scores;  // none until a reply brought cards
    std::vector<ScoreLevel> levels;   // the app-bar menu; initState puts the first level in
    std::string yearReportName;
    std::string yearReportLink;
    std::string allReportName;
    std::string allReportLink;
};

// The page's cards as its adapter sees them; a changed list goes back into the page state.
class ScoreConnector : public fw::Connector<IndexState, ScoreApState> {
  public:
    ScoreConnector();
};

namespace score_main {
// The menu before the first reply: {"id": 1, "course": 1, "level": "基础班一年级", "code": "eb"}.
ScoreLevel defaultLevel();
std::shared_ptr<IndexState> initState(const ui::Args& args);
}  // namespace score_main
