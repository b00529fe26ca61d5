/*
 * Links the page state with the adapter's list in both directions and creates the page's first
 * state.
 */
#include "pages/report/list/state.h"

ReportItemConnector::ReportItemConnector()
    : Connector({
          .computed =
              [](const ReportListState& s) {
                  auto sub = std::make_shared<ReportApState>();
                  // Without loaded cards the adapter gets an empty list. Copying the list copies
                  // only pointers, so both sides share the cards.
                  if (s.reportItems) sub->list = *s.reportItems;
                  return sub;
              },
          .set = [](ReportListState& s, const std::shared_ptr<ReportApState>& sub) { s.reportItems = sub->list; },
      }) {}

namespace report_list {

std::shared_ptr<ReportListState> initState(const ui::Args&) {
    return std::make_shared<ReportListState>();
}

}  // namespace report_list
