/*
 * Creates the editor's first state from the route arguments, with the editor still hidden.
 */
#include "pages/report/create/state.h"

#include "common/kit/route_args.h"

namespace report_create {

std::shared_ptr<ReportCreateState> initState(const ui::Args& args) {
    auto state = std::make_shared<ReportCreateState>();
    state->id = kit::argumentOr<int>(args, "id", 0);
    return state;
}

}  // namespace report_create
