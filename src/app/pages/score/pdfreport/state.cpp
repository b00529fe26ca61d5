#include "pages/score/pdfreport/state.h"

namespace score_pdfreport {

std::shared_ptr<PdfReportState> initState(const ui::Args& args) {
    auto state = std::make_shared<PdfReportState>();
    if (const auto found = args.find("link"); found != args.end()) {
        if (const auto* link = found->second.get<std::string>()) state->pdfLink = *link;
    }
    return state;
}

}  // namespace score_pdfreport
