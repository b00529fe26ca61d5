#include "pages/somedownload/action.h"
#include "pages/somedownload/page.h"

#include "pages/widgets/screen_util.h"
#include "ui/core/ui.h"

namespace somedownload_main {

// The groups lie in an area two and a half windows tall; their list does not scroll by itself, so
// rows beyond that area are never shown.
ui::Element buildView(const SomedownloadState& state, const fw::Dispatch& dispatch,
                      fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::ToggleTabs({
                                  .key = "levels",
                                  .labels = {"基础学科", "本科学科", "专科学科"},
                                  .controller = state.levelSelection,
                                  .style = {.size = 12},
                                  .selectedStyle = {.size = 14, .weight = ui::FontWeight::semiBold},
                                  .onChanged =
                                      [dispatch](int index) {
                                          dispatch(SomedownloadActionCreator::onUpdateMessage(index + 1));
                                      },
                              })}),
        .body = ui::ScrollView({
            .key = "materials",
            .child = ui::SizedBox({}, screenOf(service).height * 2.5,
                                  ui::ListView(service.itemCount(), service.itemBuilder(),
                                               {.key = "groups", .scrollable = false})),
            .controller = state.scrollController,
        }),
    });
}

}  // namespace somedownload_main
