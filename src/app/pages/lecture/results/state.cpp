/*
 * Seeds the page state from the route arguments and derives the adapter's rows from it. Without
 * arguments the state has id 0, an empty keyword and type 1.
 */
#include "pages/lecture/results/state.h"

#include "common/kit/route_args.h"

ResultListConnector::ResultListConnector()
    : Connector({
          .computed =
              [](const ResultListState& s) {
                  auto sub = std::make_shared<ResultApState>();
                  // Until the series are loaded the adapter gets an empty list.
                  if (s.items) sub->list = *s.items;
                  return sub;
              },
      }) {}

namespace lecture_results {

std::shared_ptr<ResultListState> initState(const ui::Args& args) {
    auto state = std::make_shared<ResultListState>();
    state->id = kit::argumentOr<std::int64_t>(args, "id", 0);
    state->searchWord = kit::argumentOr<std::string>(args, "searchWord", "");
    state->type = kit::argumentOr<int>(args, "type", 1);
    return state;
}

}  // namespace lecture_results
