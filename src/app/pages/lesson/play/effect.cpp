// The player's requests. The starting episode plays from the address the course list gave; a
// neighbouring medium plays from the line's base address and the record's own address. The
// player is opened here, just before the record is dispatched, so what plays and what the page
// shows change together.

#include "pages/lesson/play/action.h"
#include "pages/lesson/play/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"
#include "platform/prefs/preferences.h"
#include "utils/lesson_media.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcLessonPlay, "college.app.lesson.play")

namespace lesson_play {

namespace {

constexpr const char* kSwitching = "切换中...";
// The body's "code" is not tested.
constexpr kit::FailureTexts kFailed = kit::callFailures("数据加载失败了...");

// The record is optional here, so a reply without "data" can still be told apart from a failed
// request; both callers check for it before use.
struct MediumReply : models::Record<MediumReply> {
    models::Rec<curricula_media::CurriculaMedia> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &MediumReply::data)}; }
    bool operator==(const MediumReply&) const = default;
};

QCoro::Task<kit::Outcome<MediumReply>> fetchMedium(const std::shared_ptr<PlayPageState>& state, std::int64_t id) {
    return kit::fetch<MediumReply>(VudoZavServices::lessonClassroomGet(kit::tokenOf(state->userInfo), static_cast<int>(id)));
}

// Without a player this does nothing, and the callers still dispatch the record, so the lecture
// text appears even where nothing can play.
void play(const std::shared_ptr<PlayPageState>& state, const std::string& address) {
    if (state->player) state->player->open({address});
}

// The neighbouring medium `delta` away from the one shown.
QCoro::Task<> step(fw::EffectContext<PlayPageState> ctx, int delta) {
    ui::LoadingScope loading = ctx.showLoading(kSwitching);
    // The neighbour is found by arithmetic on the id, not by looking in the episode list: with
    // medium 12 shown, delta -1 asks for 11 and +1 for 13.
    const std::int64_t id = ctx.state()->mediaId + delta;
    const kit::Outcome<MediumReply> reply = co_await ctx.whileOpen(fetchMedium(ctx.state(), id));
    // Hidden before the outcome is examined, so the failure and the success path both continue
    // without the loading notice.
    loading.hide();
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
    try {
        const curricula_media::CurriculaMedia& media = models::need(reply->data, "data");
        const auto& medium = models::need(media.curriculamedia, "data.curriculamedia");
        // The id is not used here, but the reducer falls back to the old id when it is missing.
        // The page would then show the new record while the next step still counted from the
        // previous medium.
        models::need(medium.id, "data.curriculamedia.id");
        const std::string address = ctx.state()->mediaAttr + models::need(medium.attr, "data.curriculamedia.attr");
        play(ctx.state(), address);
        ctx.dispatch(PlayPageActionCreator::flushpage(media));
    } catch (const models::JsonTypeError&) {
        qCWarning(lcLessonPlay).noquote() << "the medium cannot be played:" << kit::errorText(std::current_exception());
        ctx.showError(kit::kUnreadable);
    }
}

}  // namespace

// Subscribes to the player before the request starts, so that playback reports arriving during the
// wait reach the reducer. The callback keeps only a dispatcher, not the whole context.
QCoro::Task<> _init(fw::Action, fw::EffectContext<PlayPageState> ctx) {
    const std::shared_ptr<PlayPageState> state = ctx.state();
    app::followPlayback(state->player.get(), [dispatch = ctx.dispatcher()](bool unplayable) {
        dispatch(PlayPageActionCreator::playback(unplayable));
    });
    const kit::Outcome<MediumReply> reply = co_await ctx.whileOpen(fetchMedium(state, state->mediaId));
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
    // Only the presence of the record is required, unlike in step(): the starting address comes
    // from the page's arguments, so a record without a medium still plays, with an empty lecture.
    if (!reply->data) {
        qCWarning(lcLessonPlay) << "the medium reply has no data";
        ctx.showError(kit::kUnreadable);
        co_return;
    }
    play(ctx.state(), ctx.state()->attr);
    ctx.dispatch(PlayPageActionCreator::onLoadCource(*reply->data));
}

// Not a coroutine itself: it hands back the task of step(), whose by-value parameter takes over
// the context and keeps it for as long as the task runs.
QCoro::Task<> _onNextup(fw::Action, fw::EffectContext<PlayPageState> ctx) {
    return step(std::move(ctx), -1);
}

QCoro::Task<> _onNextdown(fw::Action, fw::EffectContext<PlayPageState> ctx) {
    return step(std::move(ctx), +1);
}

QCoro::Task<> _onDispose(fw::Action, fw::EffectContext<PlayPageState> ctx) {
    // Read now: the page is going away.
    const std::shared_ptr<PlayPageState> state = ctx.state();
    // Each of the first two steps catches its own exceptions, so a failing wake lock or
    // preferences file does not keep the player from being disposed.
    try {
        app::wakeLock().disable();
    } catch (const std::exception&) {
        qCWarning(lcLessonPlay).noquote() << "releasing the wake lock failed:" << kit::errorText(std::current_exception());
    }
    try {
        platform::Preferences* prefs = co_await platform::sharedPreferences();
        // The key is the bare id as text, so closing on medium 12 stores 0 under "12". A write may
        // fail by returning false or by throwing; both are only logged.
        const bool saved = co_await prefs->setInt(std::to_string(state->mediaId), 0);
        if (!saved) qCWarning(lcLessonPlay) << "the played medium did not reach the preferences file";
    } catch (const std::exception&) {
        qCWarning(lcLessonPlay).noquote() << "writing the played medium failed:" << kit::errorText(std::current_exception());
    }
    // The local state pointer has kept the player alive across the waits above.
    if (state->player) state->player->dispose();
}

fw::EffectTable<PlayPageState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_init},
        {fw::Lifecycle::dispose, &_onDispose},
        {PlayPageActionCreator::action, &fw::noEffect<PlayPageState>},
        {PlayPageActionCreator::onNextup, &_onNextup},
        {PlayPageActionCreator::onNextdown, &_onNextdown},
    };
}

}  // namespace lesson_play
