#include "pages/report/view/state.h"

#include <limits>

namespace report_view {

std::shared_ptr<ReportViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReportViewState>();
    if (const auto found = args.find("id"); found != args.end()) {
        if (const std::int64_t* id = found->second.get<std::int64_t>();
            id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max())
            state->id = static_cast<int>(*id);
    }
    return state;
}

}  // namespace report_view
