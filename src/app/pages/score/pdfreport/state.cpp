/*
 * Prepares the report page's starting state; the viewer controller is already made by the state's
 * own initialiser.
 */
#include "pages/score/pdfreport/state.h"

#include "common/kit/route_args.h"

namespace score_pdfreport {

std::shared_ptr<PdfReportState> initState(const ui::Args& args) {
    auto state = std::make_shared<PdfReportState>();
    state->pdfLink = kit::argumentOr<std::string>(args, "link", "");
    return state;
}

}  // namespace score_pdfreport
