#include "pages/lecture/index/state.h"

#include "utils/catalogue_paths.h"

LectureConnector::LectureConnector()
    : Connector({
          .computed =
              [](const LectureState& s) {
                  auto sub = std::make_shared<LectureApState>();
                  sub->list.reserve(s.items.size());
                  for (const auto& item : s.items) {
                      if (item->type == s.type) {
                          sub->list.push_back(item);
                      } else {
                          auto typed = item->clone();
                          typed->type = s.type;
                          sub->list.push_back(std::move(typed));
                      }
                  }
                  return sub;
              },
      }) {}

namespace lecture_index {

std::shared_ptr<LectureState> initState(const ui::Args& args) {
    auto state = std::make_shared<LectureState>();
    if (const auto found = args.find("type"); found != args.end()) {
        if (const auto* type = found->second.get<std::int64_t>()) state->type = static_cast<int>(*type);
    }
    state->categoryPath = app::catalogue::categoryTreePath(state->type);
    return state;
}

}  // namespace lecture_index
