#pragma once

#include "framework/component.h"
#include "pages/report/list/item/state.h"
#include "ui/core/style.h"

#include <optional>
#include <string>

enum class ReportItemAction { action };

// One card: course number, title, grade, review status and the links to the editor and the view.
class ReportItemComponent : public fw::Component<ReportItemState> {
  public:
    ReportItemComponent();
};

namespace report_item {

// The review status as the card writes it: its text ("" outside 0 to 3) and colour (none: the
// page's text colour).
struct StatusText {
    std::string text;
    std::optional<ui::Color> color;
};
StatusText getStatusStr(int status);

// The link a card shows for `status` (4: the second link "查看" of statuses 1 and 3); an empty text
// for any other value. The editor links reload the list when the editor closes with "reportpop".
ui::Element getButton(int status, const ReportItemState& item, const fw::Dispatch& dispatch,
                      fw::ViewService& service);

ui::Element buildView(const ReportItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

}  // namespace report_item
