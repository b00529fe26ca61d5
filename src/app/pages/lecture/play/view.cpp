/*
 * Draws the series player: the video, a row of two buttons, the document, and the contents of the
 * dialogs behind the buttons. The buttons appear once the first answer is loaded, and each build
 * copies that answer's episodes into their callbacks. Choosing an episode dispatches its id, after
 * which the effect asks for it and moves the player; a download goes straight to the browser
 * without an action. The state is only read here, so a change shows when the page is built again
 * from a new one.
 */
#include "pages/lecture/play/action.h"
#include "pages/lecture/play/page.h"

#include "common/utilites/dialogs.h"
#include "pages/widgets/screen_util.h"
#include "ui/core/ui.h"
#include "utils/browser.h"
#include "utils/lesson_media.h"

#include <QLoggingCategory>

// Uses the same category string as the effect's logger, so one logging rule governs both. The
// function name has to differ: the macro defines a function at global scope, and a second one of
// the same name would clash when linking.
Q_LOGGING_CATEGORY(lcSeriesDialogs, "college.app.lecture.play")

namespace series_play {

namespace {

// The episodes of the first answer; none before it (the buttons are hidden then).
std::vector<Episode> dialogEpisodes(const VideoPlayState& state) {
    // This is the first answer even after another episode was chosen, so the dialogs list what the
    // player has open.
    if (!state.series) return {};
    try {
        return episodesOf(*state.series);
    } catch (const models::JsonTypeError&) {
        return {};  // not reached: the playlist was opened from this answer
    }
}

// The episodes and the dispatch are taken by value: the coroutine is suspended while the dialog is
// open, and its frame must own what it still uses then.
QCoro::Task<> showChooser(ui::Context& context, std::vector<Episode> episodes, fw::Dispatch dispatch) {
    // The content is a function because each choice needs the dialog's own close. As a named local
    // it lives in the coroutine frame until the dialog is done.
    const std::function<ui::Element(const DialogClose&)> content = [episodes, dispatch](const DialogClose& close) {
        return buildXjView(episodes, dispatch, close);
    };
    co_await Dialogs::showChidDialog(context, "选集", content);
}

// A finished element is enough here, as no download button closes the dialog.
QCoro::Task<> showDownloads(ui::Context& context, std::vector<Episode> episodes) {
    co_await Dialogs::showChidDialog(context, "下载", buildXzView(episodes));
}

void openDownload(const std::string& address) {
    // Stricter than the check before playing, which also accepts http. The log line leaves out the
    // refused address.
    if (!app::isDownloadAddress(address)) {
        qCInfo(lcSeriesDialogs) << "a download address that is not https with a host was not opened";
        return;
    }
    app::openInBrowser(address);
}

// Shared by both dialogs. mainAxisMin keeps the column as high as its buttons instead of filling
// the height on offer.
ui::Element episodeButtons(std::string key, std::vector<ui::Element> buttons) {
    return ui::Column(std::move(buttons),
                      {.key = std::move(key), .crossAxis = ui::CrossAxisAlignment::stretch, .mainAxisMin = true});
}

ui::Element controls(const VideoPlayState& state, const fw::Dispatch& dispatch, const fw::ViewService& service) {
    // An empty box holds the place of the row until the first answer has been read and its
    // playlist opened.
    if (!state.loaded) return ui::SizedBox({}, 0);
    const std::vector<Episode> episodes = dialogEpisodes(state);
    return ui::Row(
        {
            ui::TextButton({
                .key = "chooseEpisode",
                .child = ui::Text("选集"),
                .onPressed = service.withContext([episodes, dispatch](ui::Context& context) {
                    // Dropping the returned task does not cancel the dialog: a QCoro task starts
                    // at once and its coroutine runs on to its end.
                    showChooser(context, episodes, dispatch);
                }),
            }),
            ui::TextButton({
                .key = "downloads",
                .child = ui::Text("下载"),
                .onPressed = service.withContext(
                    [episodes](ui::Context& context) { showDownloads(context, episodes); }),
            }),
        },
        {.mainAxis = ui::MainAxisAlignment::spaceEvenly});
}

}  // namespace

// The keys come from the episode ids, so id 12 gives "episode:12"; ids have to differ within the
// list for the keys to be unique.
ui::Element buildXjView(const std::vector<Episode>& episodes, const fw::Dispatch& dispatch,
                        const std::function<void(std::string)>& close) {
    std::vector<ui::Element> buttons;
    buttons.reserve(episodes.size());
    for (const Episode& episode : episodes) {
        buttons.push_back(ui::TextButton({
            .key = "episode:" + std::to_string(episode.id),
            .child = ui::Text(episode.title),
            .onPressed =
                [dispatch, close, id = episode.id] {
                    // The callback holds copies of the dispatch, close and the id, since the
                    // loop's episode is a reference into the caller's list. The choice travels in
                    // the action; showChooser does not read the "yes" given to close.
                    dispatch(VideoPlayActionCreator::onSelectItem(id));
                    close("yes");
                },
        }));
    }
    return episodeButtons("episodeChooser", std::move(buttons));
}

// Each button needs only its own address, so neither a dispatch nor a close is passed in, and
// several episodes can be opened in turn.
ui::Element buildXzView(const std::vector<Episode>& episodes) {
    std::vector<ui::Element> buttons;
    buttons.reserve(episodes.size());
    for (const Episode& episode : episodes) {
        buttons.push_back(ui::TextButton({
            .key = "download:" + std::to_string(episode.id),
            .child = ui::Text(episode.title),
            .onPressed = [address = episode.address] { openDownload(address); },
        }));
    }
    return episodeButtons("episodeDownloads", std::move(buttons));
}

ui::Element buildView(const VideoPlayState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Worked out anew on each build, so the video height follows the screen the service reports at
    // that time.
    const app::PlayerSizes sizes = app::playerSizes(screenOf(service));
    // The document is empty before the first answer and also when an answer's document has no
    // text; both give a box of no height.
    ui::Element document =
        state.document.empty() ? ui::SizedBox({}, 0) : ui::SelectableHtml(state.document, {.key = "document"});
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("点播")}),
        .body = app::playerBody(sizes, "documentScroll", std::move(document),
                                {
                                    ui::Card({
                                        .child = app::withPlaybackMessage(
                                            ui::Video(app::videoSourceOf(state.player),
                                                      {.key = "video", .height = sizes.videoHeight}),
                                            state.unplayable),
                                        .margin = {},
                                        .radius = 0,
                                    }),
                                    controls(state, dispatch, service),
                                    ui::Divider({.space = 1}),
                                }),
    });
}

}  // namespace series_play
