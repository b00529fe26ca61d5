/*
 * Starts the notice page with just its id; the texts stay absent until onInit is reduced.
 */
#include "pages/message/newsdetail/state.h"

#include "common/kit/route_args.h"

namespace message_newsdetail {

std::shared_ptr<NewsDetailState> initState(const ui::Args& args) {
    auto state = std::make_shared<NewsDetailState>();
    state->id = kit::argumentOr<std::int64_t>(args, "id", 0);
    return state;
}

}  // namespace message_newsdetail
