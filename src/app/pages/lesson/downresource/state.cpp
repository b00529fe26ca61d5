#include "pages/lesson/downresource/state.h"

ResourceItemConnector::ResourceItemConnector()
    : Connector({
          .computed =
              [](const DownResourceState& s) {
                  auto sub = std::make_shared<ApResourceState>();
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set = [](DownResourceState& s, const std::shared_ptr<ApResourceState>& sub) { s.list = sub->list; },
      }) {}

namespace lesson_downresource {

std::shared_ptr<DownResourceState> initState(const ui::Args& args) {
    auto state = std::make_shared<DownResourceState>();
    if (const auto found = args.find("curriculasId"); found != args.end()) {
        if (const auto* id = found->second.get<std::int64_t>()) state->curriculasId = *id;
    }
    if (const auto found = args.find("attr"); found != args.end()) {
        if (const auto* attr = found->second.get<std::string>()) state->attr = *attr;
    }
    return state;
}

}  // namespace lesson_downresource
