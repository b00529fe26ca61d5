/*
 * Draws the notice type toggle above the list of notices. A change of type is only dispatched, not
 * applied here, and the rows come from the adapter through the view service.
 */
#include "pages/message/page.h"

#include "common/style/app_style.h"
#include "pages/wintabs/action.h"
#include "ui/core/ui.h"

namespace message {

namespace {
// The order matters: the position is sent plus one, so picking "活动公告" at index 1 dispatches
// onUpdateMessage(2). Reordering the labels would change which number each one sends.
const std::vector<std::string> kTypes = {"学院公告", "活动公告", "课程公告"};
}  // namespace

ui::Element buildView(const MessageState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::ToggleTabs({
                .key = "noticeTypes",
                .labels = kTypes,
                .controller = state.typeSelection,
                .style = {.size = 14, .weight = ui::FontWeight::normal},
                .selectedStyle = {.size = 16, .weight = ui::FontWeight::semiBold},
                .onChanged = [dispatch](int i) { dispatch(WinTabsActionCreator::onUpdateMessage(i + 1)); },
            }),
            .background = app_style::kSystemBarColor,
            .foreground = app_style::kSystemBarForeground,
            .automaticallyImplyLeading = false,
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder()),
    });
}

}  // namespace message
