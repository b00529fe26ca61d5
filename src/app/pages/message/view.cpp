#include "pages/message/page.h"

#include "pages/wintabs/action.h"
#include "ui/core/ui.h"

namespace message {

namespace {
const std::vector<std::string> kTypes = {"学院公告", "活动公告", "课程公告"};
constexpr ui::Color kBarColor = 0xFFCFCBC6;  // the light colour of the system bars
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
            .background = kBarColor,
            .foreground = ui::colors::black,
            .automaticallyImplyLeading = false,
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder()),
    });
}

}  // namespace message
