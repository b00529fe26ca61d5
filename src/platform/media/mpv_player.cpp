#include "platform/media/mpv_player.h"

#include "platform/media/log.h"

#include <QMetaObject>
#include <QUrl>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <clocale>
#include <cstring>
#include <functional>

namespace platform::media {

struct MpvCore {
    mpv_handle* mpv = nullptr;
    // Set by the player while it lives: a video output is about to go and has gone. mpv ends
    // the entry on screen when its render context goes, so the player plays it on without.
    std::function<void()> videoLeaving;
    std::function<void()> videoGone;
    ~MpvCore() {
        if (mpv) mpv_terminate_destroy(mpv);
    }
};

namespace {

void setOption(mpv_handle* mpv, const char* name, const char* value) {
    if (const int rc = mpv_set_option_string(mpv, name, value); rc < 0)
        qCWarning(lcMedia) << "mpv option" << name << "refused:" << mpv_error_string(rc);
}

// ffmpeg opens nothing but network streams: no local files, pipes, data: addresses or
// concatenations, neither for the address itself nor for anything a stream refers to.
void restrictProtocols(mpv_handle* mpv, const char* option) {
    char key[] = "protocol_whitelist";
    char value[] = "http,https,tcp,tls,crypto,httpproxy";
    char* keys[] = {key};
    mpv_node values[1];
    values[0].format = MPV_FORMAT_STRING;
    values[0].u.string = value;
    mpv_node_list list{1, values, keys};
    mpv_node node;
    node.format = MPV_FORMAT_NODE_MAP;
    node.u.list = &list;
    if (const int rc = mpv_set_option(mpv, option, MPV_FORMAT_NODE, &node); rc < 0)
        qCWarning(lcMedia) << "mpv option" << option << "refused:" << mpv_error_string(rc);
}

std::shared_ptr<MpvCore> startCore(const MpvOutputs& outputs) {
    auto core = std::make_shared<MpvCore>();
    core->mpv = mpv_create();
    if (!core->mpv) return nullptr;
    mpv_handle* mpv = core->mpv;
    // Nothing from the user's mpv set-up, no scripts, no key bindings, no web-page extraction:
    // the player plays exactly the addresses it is given.
    setOption(mpv, "config", "no");
    setOption(mpv, "load-scripts", "no");
    setOption(mpv, "ytdl", "no");
    setOption(mpv, "osc", "no");
    setOption(mpv, "input-default-bindings", "no");
    setOption(mpv, "input-vo-keyboard", "no");
    setOption(mpv, "load-unsafe-playlists", "no");
    setOption(mpv, "ordered-chapters", "no");
    setOption(mpv, "sub-auto", "no");
    setOption(mpv, "audio-file-auto", "no");
    setOption(mpv, "cover-art-auto", "no");
    setOption(mpv, "tls-verify", "yes");
    if (!outputs.caFile.empty()) setOption(mpv, "tls-ca-file", outputs.caFile.c_str());
    restrictProtocols(mpv, "stream-lavf-o");
    restrictProtocols(mpv, "demuxer-lavf-o");
    setOption(mpv, "idle", "yes");
    setOption(mpv, "keep-open", "no");
    setOption(mpv, "terminal", "no");
    if (!outputs.audio.empty()) setOption(mpv, "ao", outputs.audio.c_str());
    // Until a surface asks for pictures; mpv would end every entry if its render output had no
    // surface to draw into.
    setOption(mpv, "vo", "null");
    if (const int rc = mpv_initialize(mpv); rc < 0) {
        qCWarning(lcMedia) << "mpv did not start:" << mpv_error_string(rc);
        return nullptr;
    }
    mpv_request_log_messages(mpv, qEnvironmentVariableIsSet("MPV_LOG") ? "v" : "warn");
    return core;
}

const char* kRenderOutput = "libmpv";
const char* kNullOutput = "null";

// Draws through mpv's render API. Holds the mpv instance so that it outlives the render
// context even when the player is disposed first (mpv demands that order).
class MpvVideoOutput final : public VideoOutput {
  public:
    MpvVideoOutput(std::shared_ptr<MpvCore> core, std::function<void()> frameReady)
        : core_(std::move(core)), frameReady_(std::move(frameReady)), guard_(new QObject) {}

    ~MpvVideoOutput() override {
        if (context_) {
            qCWarning(lcMedia) << "video output destroyed without release; freeing it anyway";
            release();
        }
        delete guard_;
    }

    bool initialize(GetProcAddress getProcAddress, void* glContext) override {
        if (context_) return true;
        mpv_opengl_init_params gl{getProcAddress, glContext};
        int advanced = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (const int rc = mpv_render_context_create(&context_, core_->mpv, params); rc < 0) {
            qCWarning(lcMedia) << "mpv render context refused:" << mpv_error_string(rc);
            context_ = nullptr;
            return false;
        }
        mpv_render_context_set_update_callback(context_, &MpvVideoOutput::onUpdate, this);
        // Asynchronous: the core may need this (the render) thread while it switches.
        mpv_set_property_async(core_->mpv, 0, "vo", MPV_FORMAT_STRING, &kRenderOutput);
        // When the output changes while an entry plays, mpv rebuilds its video decoder and
        // asks its demuxer to re-read the stream from where it stood ("refresh"). That
        // re-read can stall for good: the demuxer seeks back but no packet reaches the new
        // decoder, the output is never configured and the entry stands still with a black
        // surface, paused or not. A seek to the current position, queued behind the switch,
        // restarts decoding the ordinary way (from the last key frame to the exact spot,
        // shown even while paused). Without an entry mpv refuses the seek, which is harmless.
        const char* seek[] = {"seek", "0", "relative+exact", nullptr};
        mpv_command_async(core_->mpv, 0, seek);
        return true;
    }

    void render(int fbo, int width, int height) override {
        if (!context_) return;
        mpv_opengl_fbo target{fbo, width, height, 0};
        int flip = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flip},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(context_, params);
    }

    void release() override {
        if (!context_) return;
        if (core_->videoLeaving) core_->videoLeaving();
        // After this returns mpv calls onUpdate no more.
        mpv_render_context_free(context_);
        context_ = nullptr;
        mpv_set_property_string(core_->mpv, "vo", kNullOutput);
        if (core_->videoGone) core_->videoGone();
    }

  private:
    // Runs on mpv's threads: only hand the news to the UI thread.
    static void onUpdate(void* self) {
        auto* output = static_cast<MpvVideoOutput*>(self);
        QMetaObject::invokeMethod(
            output->guard_,
            [output] {
                if (output->frameReady_) output->frameReady_();
            },
            Qt::QueuedConnection);
    }

    std::shared_ptr<MpvCore> core_;
    std::function<void()> frameReady_;
    QObject* guard_;  // pending frame notices die with it
    mpv_render_context* context_ = nullptr;
};

}  // namespace

MpvPlayer::MpvPlayer(int id, VideoSize size, std::shared_ptr<MpvCore> core)
    : id_(id), size_(size), core_(std::move(core)), events_(std::make_unique<QObject>()) {
    if (!core_) return;
    mpv_set_wakeup_callback(core_->mpv, &MpvPlayer::onWakeup, this);
    core_->videoLeaving = [this] { resumeAt_ = entryId_ >= 0 ? position() : -1; };
    core_->videoGone = [this] {
        if (resumeAt_ >= 0 && entryId_ >= 0) load(index_, resumeAt_, false);
        resumeAt_ = -1;
    };
}

MpvPlayer::~MpvPlayer() {
    dispose();
}

void MpvPlayer::onWakeup(void* self) {
    // Runs on an mpv thread. One queued drain at a time is enough: it empties the queue.
    auto* player = static_cast<MpvPlayer*>(self);
    if (player->drainQueued_.exchange(true)) return;
    QMetaObject::invokeMethod(
        player->events_.get(), [player] { player->drainEvents(); }, Qt::QueuedConnection);
}

bool MpvPlayer::open(const std::vector<std::string>& addresses) {
    if (!core_) {
        notifyError(-1, "the player is not available");
        return false;
    }
    if (addresses.empty()) {
        notifyError(-1, "empty playlist");
        return false;
    }
    for (const std::string& address : addresses) {
        if (!isPlayableAddress(address)) {
            qCWarning(lcMedia) << "refused to play an address that is not http(s)";
            notifyError(-1, "only http and https addresses are played");
            return false;
        }
    }
    playlist_ = addresses;
    setPaused(false);
    return load(0);
}

bool MpvPlayer::jump(int index) {
    if (!core_ || index < 0 || index >= playlistSize()) return false;
    setPaused(false);
    return load(index);
}

bool MpvPlayer::load(int index, double start, bool announce) {
    // The address goes as one argument of a command array: never through mpv's command
    // parser, so nothing in it can become a second command or a per-file option. The only
    // per-file option is our own start time.
    const QByteArray address = QUrl(QString::fromStdString(playlist_[index])).toEncoded();
    const QByteArray options = "start=" + QByteArray::number(start, 'f', 3);
    const char* args[] = {"loadfile", address.constData(), "replace",
                          start > 0 ? options.constData() : nullptr, nullptr};
    mpv_node result;
    const int rc = mpv_command_ret(core_->mpv, args, &result);
    index_ = index;
    entryId_ = -1;
    expanded_ = false;
    if (rc < 0) {
        qCWarning(lcMedia) << "mpv refused to load entry" << index << mpv_error_string(rc);
        if (!announce || notifyCurrentIndex(index)) notifyError(index, mpv_error_string(rc));
        return false;
    }
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            const mpv_node& value = result.u.list->values[i];
            if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                value.format == MPV_FORMAT_INT64)
                entryId_ = value.u.int64;
        }
    }
    mpv_free_node_contents(&result);
    if (entryId_ < 0) {
        // Older mpv answers nothing: with "replace" the new entry is the last one.
        std::int64_t count = 0;
        mpv_get_property(core_->mpv, "playlist-count", MPV_FORMAT_INT64, &count);
        const std::string name = "playlist/" + std::to_string(count - 1) + "/id";
        mpv_get_property(core_->mpv, name.c_str(), MPV_FORMAT_INT64, &entryId_);
    }
    if (announce) notifyCurrentIndex(index);
    return true;
}

void MpvPlayer::drainEvents() {
    drainQueued_ = false;
    while (core_) {
        mpv_event* event = mpv_wait_event(core_->mpv, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id == MPV_EVENT_LOG_MESSAGE) {
            const auto* log = static_cast<mpv_event_log_message*>(event->data);
            qCInfo(lcMedia).noquote() << "mpv" << log->prefix << QString::fromUtf8(log->text).trimmed();
        } else if (event->event_id == MPV_EVENT_START_FILE) {
            // An address that turned out to be a playlist is played through the entries mpv
            // made of it; the first of them stands for our entry from now on.
            const auto* start = static_cast<mpv_event_start_file*>(event->data);
            if (expanded_ && start->playlist_entry_id != entryId_) entryId_ = start->playlist_entry_id;
            expanded_ = false;
        } else if (event->event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<mpv_event_end_file*>(event->data);
            // Ends of entries we replaced ourselves (stop, a jump) are not news.
            if (end->playlist_entry_id != entryId_ || entryId_ < 0) continue;
            if (end->reason == MPV_END_FILE_REASON_EOF) {
                if (!onEntryFinished(false, {})) return;
            } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
                if (!onEntryFinished(true, mpv_error_string(end->error))) return;
            } else if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
                expanded_ = true;
            } else {
                entryId_ = -1;
            }
        }
    }
}

bool MpvPlayer::onEntryFinished(bool failed, const std::string& message) {
    const int index = index_;
    entryId_ = -1;
    // A listener may open, jump, dispose or destroy the player in response; its request stands.
    const bool alive = failed ? notifyError(index, message) : notifyItemEnded(index);
    if (!alive) return false;
    if (!core_ || index_ != index || entryId_ >= 0) return true;
    // A failed entry stops the playlist: the next would most often fail the same way, and the
    // page says what went wrong while the entry it names stays the current one.
    if (!failed && index + 1 < playlistSize()) load(index + 1);
    return true;
}

double MpvPlayer::position() const {
    if (!core_ || entryId_ < 0) return 0;
    double seconds = 0;
    if (mpv_get_property(core_->mpv, "time-pos", MPV_FORMAT_DOUBLE, &seconds) < 0) return 0;
    return seconds;
}

void MpvPlayer::setPaused(bool paused) {
    if (!core_) return;
    int flag = paused ? 1 : 0;
    mpv_set_property(core_->mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::pause() {
    setPaused(true);
}
void MpvPlayer::resume() {
    setPaused(false);
}

bool MpvPlayer::isPaused() const {
    if (!core_) return false;
    int flag = 0;
    mpv_get_property(core_->mpv, "pause", MPV_FORMAT_FLAG, &flag);
    return flag != 0;
}

void MpvPlayer::dispose() {
    if (!core_) return;
    // After this returns mpv calls onWakeup no more.
    mpv_set_wakeup_callback(core_->mpv, nullptr, nullptr);
    core_->videoLeaving = nullptr;
    core_->videoGone = nullptr;
    const char* stop[] = {"stop", nullptr};
    mpv_command(core_->mpv, stop);
    core_.reset();  // a video output still drawing keeps the instance until it is released
    playlist_.clear();
    entryId_ = -1;
}

std::unique_ptr<VideoOutput> MpvPlayer::createVideoOutput(std::function<void()> frameReady) {
    if (!core_) return nullptr;
    return std::make_unique<MpvVideoOutput>(core_, std::move(frameReady));
}

MpvPlayerService::MpvPlayerService(MpvOutputs outputs) : outputs_(std::move(outputs)) {}

bool MpvPlayerService::initialize() {
    if (initialized_) return ok_;
    initialized_ = true;
    // QApplication sets the locale from the environment; mpv refuses to start unless numbers
    // are read and written the C way.
    std::setlocale(LC_NUMERIC, "C");
    ok_ = startCore(outputs_) != nullptr;
    return ok_;
}

std::shared_ptr<Player> MpvPlayerService::create(int id, VideoSize size) {
    if (!initialize()) return std::make_shared<MpvPlayer>(id, size, nullptr);
    return std::make_shared<MpvPlayer>(id, size, startCore(outputs_));
}

}  // namespace platform::media
