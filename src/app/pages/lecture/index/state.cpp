/*
 * Sets up a lecture hall from its route arguments and hands its groups to the adapter with the
 * page's hall type.
 */
#include "pages/lecture/index/state.h"

#include "common/kit/route_args.h"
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
                          // The item is shared with the page's state, so the type is set on a
                          // clone. On a page of type 2, items loaded with the default 1 take this
                          // path.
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
    state->type = kit::argumentOr<int>(args, "type", 1);
    // Must follow the line above, as the path depends on the type; without a "type" argument it is
    // the path for 1.
    state->categoryPath = app::catalogue::categoryTreePath(state->type);
    return state;
}

}  // namespace lecture_index
