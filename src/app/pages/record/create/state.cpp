#include "pages/record/create/state.h"

namespace record_create {

std::int64_t intArgument(const ui::Args& args, const std::string& name, std::int64_t fallback) {
    const auto found = args.find(name);
    if (found == args.end()) return fallback;
    const std::int64_t* value = found->second.get<std::int64_t>();
    return value ? *value : fallback;
}

std::shared_ptr<RecordCreateState> initState(const ui::Args& args) {
    auto state = RecordCreateState().clone();
    state->id = intArgument(args, "id", 0);
    state->complete = intArgument(args, "complete", -1);
    return state;
}

}  // namespace record_create
