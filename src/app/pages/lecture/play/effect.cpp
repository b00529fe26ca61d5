// The series player's two requests. The playlist is opened here, from the first answer, just
// before that answer is dispatched; a chosen episode's answer only moves the player within it, and
// only the answer for the episode chosen last does.
// Nothing is opened or jumped to unless the answer names a position inside the playlist; an answer
// without its document is shown as unreadable after the playlist was opened or the jump made.

#include "pages/lecture/play/action.h"
#include "pages/lecture/play/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/data_io/service_errors.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "utils/catalogue_paths.h"
#include "utils/lesson_media.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcSeriesPlay, "college.app.lecture.play")

namespace series_play {

namespace {

// The answer's "code" is not tested.
constexpr const kit::FailureTexts& kFailed = kit::kServiceLoadFailed;

// The catalogue operation puts the body under "data".
struct SeriesReply : models::Record<SeriesReply> {
    models::Rec<video_play::VideoPlay> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &SeriesReply::data)}; }
    bool operator==(const SeriesReply&) const = default;
};

// The answer at `path` under "加载中..."; none after a failure, once its text has been shown.
QCoro::Task<std::optional<SeriesReply>> loadSeries(fw::EffectContextBase ctx, const std::string& path) {
    return kit::load<SeriesReply>(std::move(ctx), "加载中...",
                                  VudoZavServices::commonGet(QString::fromStdString(path)), kFailed);
}

// The same for a chosen episode: the effect ends at the answer when another was chosen meanwhile.
QCoro::Task<std::optional<SeriesReply>> loadEpisode(fw::EffectContextBase ctx, const std::string& path) {
    return kit::loadNewest<SeriesReply>(std::move(ctx), "episode", "加载中...",
                                        VudoZavServices::commonGet(QString::fromStdString(path)), kFailed);
}

void reportUnreadable(const char* what) {
    qCWarning(lcSeriesPlay).noquote() << what << kit::errorText(std::current_exception());
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<VideoPlayState> ctx) {
    app::followPlayback(ctx.state()->player.get(), [dispatch = ctx.dispatcher()](bool unplayable) {
        dispatch(VideoPlayActionCreator::playback(unplayable));
    });
    // Without "voice" (a catalogue row without one) the series' media cannot be named.
    if (!ctx.state()->voice) {
        qCWarning(lcSeriesPlay) << "the series cannot be asked for: it was opened without its voice";
        ctx.showError(kit::kUnreadable);
        co_return;
    }
    // Nor without "menuidparent": an empty segment would name another resource.
    std::string path;
    try {
        path = seriesPath(*ctx.state());
    } catch (const BadPathSegment&) {
        reportUnreadable("the series cannot be asked for:");
        ctx.showError(kit::kUnreadable);
        co_return;
    }
    const std::optional<SeriesReply> reply = co_await loadSeries(ctx, path);
    if (!reply) co_return;
    try {
        const auto answer = std::make_shared<const video_play::VideoPlay>(models::need(reply->data, "data"));
        const std::vector<Episode> episodes = episodesOf(*answer);
        playlistIndexOf(*answer, episodes.size());
        std::vector<std::string> addresses;
        addresses.reserve(episodes.size());
        for (const Episode& episode : episodes) {
            // Only http(s) addresses with a host are played (an empty "domain" leaves none).
            if (!platform::media::isPlayableAddress(episode.address))
                throw models::JsonTypeError("bestserverinfo.domain", "gives no playable address");
            addresses.push_back(episode.address);
        }
        const std::shared_ptr<platform::media::Player>& player = ctx.state()->player;
        if (player && !player->open(addresses))
            throw models::JsonTypeError("jiangtanginfo", "the player refused the playlist");
        // The playlist plays already; without its document the page stays without the controls.
        needDocument(*answer);
        ctx.dispatch(VideoPlayActionCreator::onInit(answer));
    } catch (const models::JsonTypeError&) {
        reportUnreadable("the series cannot be played:");
        ctx.showError(kit::kUnreadable);
    }
}

QCoro::Task<> _onSelectItem(fw::Action action, fw::EffectContext<VideoPlayState> ctx) {
    const std::int64_t episodeId = VideoPlayActionCreator::onSelectItem.payload(action);
    const std::optional<SeriesReply> reply =
        co_await loadEpisode(ctx, app::catalogue::episodeMediaPath(seriesPath(*ctx.state()), episodeId));
    if (!reply) co_return;
    try {
        const auto answer = std::make_shared<const video_play::VideoPlay>(models::need(reply->data, "data"));
        const std::shared_ptr<VideoPlayState> state = ctx.state();
        // The playlist opened at the start is the first answer's list; the index must lie in it.
        const std::size_t opened = state->series ? episodesOf(*state->series).size() : 0;
        const int index = playlistIndexOf(*answer, opened);
        if (state->player) state->player->jump(index);
        // The jump stands; without its document the one shown stays.
        needDocument(*answer);
        ctx.dispatch(VideoPlayActionCreator::selectItem(answer));
    } catch (const models::JsonTypeError&) {
        reportUnreadable("the chosen episode cannot be played:");
        ctx.showError(kit::kUnreadable);
    }
}

QCoro::Task<> dispose(fw::Action, fw::EffectContext<VideoPlayState> ctx) {
    const std::shared_ptr<VideoPlayState> state = ctx.state();
    try {
        if (state && state->player) state->player->dispose();
    } catch (const std::exception&) {
        qCWarning(lcSeriesPlay).noquote() << "disposing the player failed:" << kit::errorText(std::current_exception());
    }
    co_return;
}

fw::EffectTable<VideoPlayState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {fw::Lifecycle::dispose, &dispose},
        {VideoPlayActionCreator::action, &fw::noEffect<VideoPlayState>},
        {VideoPlayActionCreator::onSelectItem, &_onSelectItem},
    };
}

}  // namespace series_play
