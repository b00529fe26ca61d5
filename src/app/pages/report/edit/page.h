#pragma once

#include "framework/page.h"
#include "pages/report/edit/state.h"

// "report_edit_page": an empty page with the text "1", which no screen opens.
class ReportEditPage : public fw::Page<ReportEditState> {
  public:
    ReportEditPage();
};

namespace report_edit {
ui::Element buildView(const ReportEditState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace report_edit
