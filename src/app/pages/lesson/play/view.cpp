#include "pages/lesson/play/action.h"
#include "pages/lesson/play/page.h"

#include "ui/core/ui.h"
#include "utils/lesson_media.h"

namespace lesson_play {

namespace {

// Views get no window metrics; the main window's height is fixed.
constexpr double kWindowHeight = 720;
constexpr double kVideoHeight = kWindowHeight * 0.7;
// The lecture begins below the video and its buttons, and scrolls beneath them.
constexpr double kTextTop = kVideoHeight + 100;

std::string lectureOf(const PlayPageState& state) {
    if (!state.curriculaMedia || !state.curriculaMedia->curriculamedia) return "";
    return state.curriculaMedia->curriculamedia->lecture.value_or("");
}

}  // namespace

ui::Element buildView(const PlayPageState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("线上课程")}),
        .body = ui::Stack(
            {
                ui::ScrollView({
                    .key = "lecture",
                    .child = ui::Column({ui::SizedBox({}, kTextTop), ui::SelectableHtml(lectureOf(state))},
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
                                    ui::Video(app::videoSourceOf(state.player), {.key = "video", .height = kVideoHeight}),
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
