#include "pages/report/create/state.h"

#include <limits>

namespace report_create {

std::shared_ptr<ReportCreateState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReportCreateState>();
    if (const auto found = args.find("id"); found != args.end()) {
        if (const std::int64_t* id = found->second.get<std::int64_t>();
            id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max())
            state->id = static_cast<int>(*id);
    }
    return state;
}

}  // namespace report_create
