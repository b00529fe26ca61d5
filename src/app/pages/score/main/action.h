#pragma once

#include "framework/action.h"
#include "models/json_record.h"
#include "pages/score/main/state.h"

#include <vector>

enum class IndexAction { action, init, initGradeItem, initLink, onSelectGrade };

class IndexActionCreator {
  public:
    // The cards of a reply, in its order.
    static constexpr fw::ActionOf<IndexAction::init, ScoreList> onInit{};
    // The class levels of a reply's history.
    static constexpr fw::ActionOf<IndexAction::initGradeItem, std::vector<ScoreLevel>> onInitGradeItem{};
    // The reply's "export" member as it came; the reducer reads the report buttons from it.
    static constexpr fw::ActionOf<IndexAction::initLink, models::Json> onInitLink{};
    // The id of the class level chosen from the menu.
    static constexpr fw::ActionOf<IndexAction::onSelectGrade, int> onSelectGrade{};
};
