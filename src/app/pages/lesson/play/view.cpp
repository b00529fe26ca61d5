#include "pages/lesson/play/action.h"
#include "pages/lesson/play/page.h"

#include "pages/widgets/screen_util.h"
#include "ui/core/ui.h"
#include "utils/lesson_media.h"

namespace lesson_play {

namespace {

std::string lectureOf(const PlayPageState& state) {
    if (!state.curriculaMedia || !state.curriculaMedia->curriculamedia) return "";
    return state.curriculaMedia->curriculamedia->lecture.value_or("");
}

}  // namespace

ui::Element buildView(const PlayPageState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    const app::PlayerSizes sizes = app::playerSizes(screenOf(service));
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("线上课程")}),
        .body = ui::Stack(
            {
                ui::ScrollView({
                    .key = "lecture",
                    .child =
                        ui::Column({ui::SizedBox({}, sizes.textTop), ui::SelectableHtml(lectureOf(state))},
                                   {.crossAxis = ui::CrossAxisAlignment::stretch}),
                    .padding = {.left = 16, .right = 16},
                }),
                ui::Positioned({
                    .left = 0,
                    .top = 0,
                    .right = 0,
                    .child = ui::Container({
                        .child = ui::Column(
                            {
                                app::withPlaybackMessage(
                                    ui::Video(app::videoSourceOf(state.player),
                                              {.key = "video", .height = sizes.videoHeight}),
                                    state.unplayable),
                                ui::Row(
                                    {
                                        ui::TextButton({.key = "previous",
                                                        .child = ui::Text("上一集"),
                                                        .onPressed = [dispatch] {
                                                            dispatch(PlayPageActionCreator::onNextup());
                                                        }}),
                                        ui::TextButton({.key = "next",
                                                        .child = ui::Text("下一集"),
                                                        .onPressed = [dispatch] {
                                                            dispatch(PlayPageActionCreator::onNextdown());
                                                        }}),
                                    },
                                    {.mainAxis = ui::MainAxisAlignment::spaceEvenly}),
                            },
                            {.crossAxis = ui::CrossAxisAlignment::stretch}),
                        .color = ui::colors::white,
                    }),
                }),
            },
            {.fill = true}),
    });
}

}  // namespace lesson_play
