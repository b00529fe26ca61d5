/*
 * Feeds the page's list to the card adapter through a sub-state built anew whenever it is
 * computed; the empty set function drops what comes back.
 */
#include "pages/plan/state.h"

PlanConnector::PlanConnector()
    : Connector({
          .computed =
              [](const PlanState& s) {
                  auto sub = std::make_shared<PlanApState>();
                  sub->list = s.list;
                  return sub;
              },
          .set = [](PlanState&, const std::shared_ptr<PlanApState>&) {},
      }) {}

namespace plan {

std::shared_ptr<PlanState> initState(const ui::Args&) {
    return std::make_shared<PlanState>();
}

}  // namespace plan
