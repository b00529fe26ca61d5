/*
 * Creates the page state from the route arguments and links its handouts to the adapter in both
 * directions.
 */
#include "pages/lesson/downresource/state.h"

#include "common/kit/route_args.h"

ResourceItemConnector::ResourceItemConnector()
    : Connector({
          .computed =
              [](const DownResourceState& s) {
                  auto sub = std::make_shared<ApResourceState>();
                  // No list yet means no rows.
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](DownResourceState& s, const std::shared_ptr<ApResourceState>& sub) { s.list = sub->list; },
      }) {}

namespace lesson_downresource {

std::shared_ptr<DownResourceState> initState(const ui::Args& args) {
    auto state = std::make_shared<DownResourceState>();
    state->curriculasId = kit::argumentOr<std::int64_t>(args, "curriculasId", 0);
    // The effect puts this in front of each handout's own address. It has to be set here, before
    // the load starts; with the default "" a row's address is just the handout's own part.
    state->attr = kit::argumentOr<std::string>(args, "attr", "");
    return state;
}

}  // namespace lesson_downresource
