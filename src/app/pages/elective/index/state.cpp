/*
 * Creates the page's state without a list and links it to the adapter's. Both lists hold pointers
 * to rows; writing the adapter's list back is what lets the save see a flipped tick.
 */
#include "pages/elective/index/state.h"

ElectiveItemConnector::ElectiveItemConnector()
    : Connector({
          .computed =
              [](const ElectiveState& s) {
                  auto sub = std::make_shared<ElectiveApState>();
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](ElectiveState& s, const std::shared_ptr<ElectiveApState>& sub) { s.list = sub->list; },
      }) {}

namespace elective {

std::shared_ptr<ElectiveState> initState(const ui::Args&) {
    return std::make_shared<ElectiveState>();
}

}  // namespace elective
