/*
 * Builds the first state from the route arguments; the report stays unset until the fetch, which
 * asks for this id.
 */
#include "pages/report/view/state.h"

#include "common/kit/route_args.h"

namespace report_view {

std::shared_ptr<ReportViewState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReportViewState>();
    state->id = kit::argumentOr<int>(args, "id", 0);
    return state;
}

}  // namespace report_view
