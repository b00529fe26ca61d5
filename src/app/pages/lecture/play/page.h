#pragma once

#include "framework/page.h"
#include "pages/lecture/play/state.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

// "video_play_page" ("点播"): plays every episode of a lecture series from the recommended media
// server as one playlist, shows the series' document, jumps to an episode chosen in "选集", opens
// an episode's address in the browser from "下载", and disposes its player when it closes.
class VideoPlayPage : public fw::Page<VideoPlayState> {
  public:
    VideoPlayPage();
};

namespace series_play {

// One episode of the list a series plays from.
struct Episode {
    std::int64_t id = 0;
    std::string title;    // "titleshow"
    std::string address;  // "https://" + the server's domain + "fileHttpUrl"
};

// The episodes of the list the answer's own "mp4" chooses ("mp4list" for 1, else "mp3list"), in
// playing order. Throws models::JsonTypeError when the answer lacks what playing needs.
std::vector<Episode> episodesOf(const video_play::VideoPlay& answer);
// The answer's "playlistindex"; throws models::JsonTypeError when it is absent or names no
// episode among the first `count`.
int playlistIndexOf(const video_play::VideoPlay& answer, std::size_t count);
// Throws models::JsonTypeError when the answer has no "doc" (a "doc" without its text is no fault).
void needDocument(const video_play::VideoPlay& answer);
// The answer's document; "" when it has none.
std::string documentOf(const video_play::VideoPlay& answer);

ui::Element buildView(const VideoPlayState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
// The contents of "选集" (a choice sends the episode's id and closes the dialog) and "下载" (a choice
// opens the episode's address in the browser; the dialog stays).
ui::Element buildXjView(const std::vector<Episode>& episodes, const fw::Dispatch& dispatch,
                        const std::function<void(std::string)>& close);
ui::Element buildXzView(const std::vector<Episode>& episodes);

fw::ReducerTable<VideoPlayState> buildReducer();
fw::EffectTable<VideoPlayState> buildEffect();

// Asks for the series, opens its playlist and shows its document.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<VideoPlayState> ctx);
// Asks for the chosen episode and jumps to the position the answer names.
QCoro::Task<> _onSelectItem(fw::Action action, fw::EffectContext<VideoPlayState> ctx);
// Disposes the player.
QCoro::Task<> dispose(fw::Action action, fw::EffectContext<VideoPlayState> ctx);

}  // namespace series_play
