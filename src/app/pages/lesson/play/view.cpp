/*
 * Draws the player page: the video with its playback message, the two step buttons and the lecture
 * as selectable HTML. The buttons only dispatch; the effects fetch the neighbouring medium, and
 * its record comes back through the state, which changes the lecture shown here.
 */
#include "pages/lesson/play/action.h"
#include "pages/lesson/play/page.h"

#include "pages/widgets/screen_util.h"
#include "ui/core/ui.h"
#include "utils/lesson_media.h"

namespace lesson_play {

namespace {

// Returns an empty text while no record has arrived, when the record has no medium, or when the
// medium has no lecture, so the page can be drawn in full before the first answer.
std::string lectureOf(const PlayPageState& state) {
    if (!state.curriculaMedia || !state.curriculaMedia->curriculamedia) return "";
    return state.curriculaMedia->curriculamedia->lecture.value_or("");
}

}  // namespace

ui::Element buildView(const PlayPageState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Computed anew from the screen on each build; the same sizes set the video's height and the
    // layout of the body around it.
    const app::PlayerSizes sizes = app::playerSizes(screenOf(service));
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("线上课程")}),
        .body = app::playerBody(
            sizes, "lecture", ui::SelectableHtml(lectureOf(state)),
            {
                app::withPlaybackMessage(ui::Video(app::videoSourceOf(state.player),
                                                   {.key = "video", .height = sizes.videoHeight}),
                                         state.unplayable),
                ui::Row(
                    {
                        ui::TextButton(
                            {.key = "previous",
                             .child = ui::Text("上一集"),
                             .onPressed = [dispatch] { dispatch(PlayPageActionCreator::onNextup()); }}),
                        ui::TextButton(
                            {.key = "next",
                             .child = ui::Text("下一集"),
                             .onPressed = [dispatch] { dispatch(PlayPageActionCreator::onNextdown()); }}),
                    },
                    {.mainAxis = ui::MainAxisAlignment::spaceEvenly}),
            }),
    });
}

}  // namespace lesson_play
