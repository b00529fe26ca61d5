/*
 * Starts the page from its route arguments; without "complete" the value is -1, which shows the
 * form but leaves its save button idle.
 */
#include "pages/record/create/state.h"

#include "common/kit/route_args.h"

namespace record_create {

std::shared_ptr<RecordCreateState> initState(const ui::Args& args) {
    auto state = RecordCreateState().clone();
    state->id = kit::argumentOr<std::int64_t>(args, "id", 0);
    state->complete = kit::argumentOr<std::int64_t>(args, "complete", -1);
    return state;
}

}  // namespace record_create
