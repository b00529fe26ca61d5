#pragma once

// A lecture hall: the category tree of one hall of the media catalogue, below a keyword search.
// The hall keeps no user: its state does not mirror the app-wide one.

#include "framework/component.h"
#include "pages/lecture/index/adapter/adapter.h"
#include "pages/lecture/index/item/state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>

struct LectureState : fw::Cloneable<LectureState> {
    std::shared_ptr<ui::TextController> searchController = ui::TextController::create();
    // Bound to no field: Enter in the search field moves the focus here, so no search starts.
    std::shared_ptr<ui::FocusNode> searchFocus = ui::FocusNode::create();
    LectureList items;
    int type = 1;  // 1: the first hall; any other value: the second
    std::string categoryPath = "v2/newcategory?scope=tarvo";
};

// The groups for the adapter, each carrying the page's hall type; nothing is written back.
class LectureConnector : public fw::Connector<LectureState, LectureApState> {
  public:
    LectureConnector();
};

namespace lecture_index {
// The "type" argument and the category path of that hall.
std::shared_ptr<LectureState> initState(const ui::Args& args);
}  // namespace lecture_index
