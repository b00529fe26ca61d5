#include "pages/lecture/results/state.h"

ResultListConnector::ResultListConnector()
    : Connector({
          .computed =
              [](const ResultListState& s) {
                  auto sub = std::make_shared<ResultApState>();
                  if (s.items) sub->list = *s.items;
                  return sub;
              },
      }) {}

namespace lecture_results {

namespace {

template <typename T>
const T* argument(const ui::Args& args, std::string_view key) {
    const auto found = args.find(key);
    return found == args.end() ? nullptr : found->second.get<T>();
}

}  // namespace

std::shared_ptr<ResultListState> initState(const ui::Args& args) {
    auto state = std::make_shared<ResultListState>();
    if (const auto* id = argument<std::int64_t>(args, "id")) state->id = *id;
    if (const auto* word = argument<std::string>(args, "searchWord")) state->searchWord = *word;
    if (const auto* type = argument<std::int64_t>(args, "type")) state->type = static_cast<int>(*type);
    return state;
}

}  // namespace lecture_results
