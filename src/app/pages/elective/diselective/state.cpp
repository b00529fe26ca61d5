/*
 * Starts the page without a list and links its state to the adapter's. The adapter receives an
 * empty list while none is loaded, and whatever it holds is written back as the page's list.
 */
#include "pages/elective/diselective/state.h"

DiselectiveItemConnector::DiselectiveItemConnector()
    : Connector({
          .computed =
              [](const DiselectiveState& s) {
                  auto sub = std::make_shared<DiselectiveApState>();
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](DiselectiveState& s,
                    const std::shared_ptr<DiselectiveApState>& sub) { s.list = sub->list; },
      }) {}

namespace diselective {

std::shared_ptr<DiselectiveState> initState(const ui::Args&) {
    return std::make_shared<DiselectiveState>();
}

}  // namespace diselective
