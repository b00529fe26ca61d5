/*
 * Draws the update page from its state alone: a row with the installed version, the build number
 * and the check button, and below it the progress circle with its status text. Nothing is computed
 * or fetched here.
 */
#include "pages/update/action.h"
#include "pages/update/page.h"

#include "ui/core/progress.h"
#include "ui/core/ui.h"

namespace update_index {

// The download list is the page's adapter but is not shown.
ui::Element buildView(const UpdateIndexState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // The button only dispatches onCheckUpdate; the request, the messages and the question to the
    // user belong to the effect. The top row takes its natural height and the expanded part the
    // rest, where the circle, fixed at 200 by 200, and its text stay centred. A new state shows an
    // empty circle, as its progress is 0.
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("检查更新")}),
        .body = ui::Column(
            {
                ui::Row(
                    {
                        ui::Text("version:" + state.packageInfo.version),
                        ui::Text("buildNumber:" + state.packageInfo.buildNumber),
                        ui::TextButton({
                            .key = "checkUpdate",
                            .child = ui::Text("检查更新"),
                            .onPressed = [dispatch] { dispatch(UpdateIndexActionCreator::onCheckUpdate()); },
                        }),
                    },
                    {.mainAxis = ui::MainAxisAlignment::spaceEvenly}),
                ui::Expanded(ui::Center(ui::Column(
                    {
                        ui::SizedBox(200, 200,
                                     ui::ProgressCircle({.key = "downloadProgress",
                                                         .value = state.downloadProcess,
                                                         .strokeWidth = 10})),
                        ui::Text(state.downloadStatus),
                    },
                    {.mainAxis = ui::MainAxisAlignment::center, .mainAxisMin = true}))),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace update_index
