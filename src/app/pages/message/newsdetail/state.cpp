#include "pages/message/newsdetail/state.h"

namespace message_newsdetail {

std::shared_ptr<NewsDetailState> initState(const ui::Args& args) {
    auto state = std::make_shared<NewsDetailState>();
    if (const auto found = args.find("id"); found != args.end()) {
        if (const std::int64_t* id = found->second.get<std::int64_t>()) state->id = *id;
    }
    return state;
}

}  // namespace message_newsdetail
