#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::media {

// The picture size a player is created with (the pages use 640 x 360).
struct VideoSize {
    int width = 640;
    int height = 360;
    friend bool operator==(const VideoSize&, const VideoSize&) = default;
};

// True for the only addresses a player opens: absolute http or https addresses with a host.
bool isPlayableAddress(const std::string& address);

// Draws a player's picture into an OpenGL context the caller owns (a video surface widget).
// Every call runs on the UI thread with the caller's context current.
class VideoOutput {
  public:
    using GetProcAddress = void* (*)(void* context, const char* name);
    virtual ~VideoOutput() = default;
    // Binds the output to the current context; false when no picture can be drawn.
    virtual bool initialize(GetProcAddress getProcAddress, void* context) = 0;
    // Draws the newest frame into the framebuffer `fbo` of the given size in pixels.
    // Audio-only items and a stopped player leave it cleared.
    virtual void render(int fbo, int width, int height) = 0;
    // Frees what initialize bound; the context must still be current.
    virtual void release() = 0;
};

// What a player tells its listeners. Each member may be empty.
struct PlayerListener {
    // The entry at `index` played to its end (the next one, if any, starts on its own).
    std::function<void(int index)> itemEnded;
    // The entry at `index` could not be played and the playlist stopped there (-1: the request
    // itself was refused).
    std::function<void(int index, const std::string& message)> errorOccurred;
    std::function<void(int index)> currentIndexChanged;
};

// One media player: a playlist of network addresses played one after the other, until one cannot
// be played: the player stops at that entry rather than run through the rest. Events arrive
// on the Qt event loop of the thread that created the player. Not a QObject: players cross the
// boundary of the plugin library, where a second copy of a meta-object would break connections.
class Player {
  public:
    virtual ~Player();

    virtual int id() const = 0;
    virtual VideoSize videoSize() const = 0;

    // Replaces whatever plays by the playlist and starts its first entry at once.
    // Refuses the whole list (returns false, changes nothing, reports errorOccurred(-1))
    // when it is empty or holds an address that is not http(s).
    virtual bool open(const std::vector<std::string>& addresses) = 0;
    // Plays the entry at `index` from its start; false for an index outside the playlist.
    virtual bool jump(int index) = 0;
    // The entry now playing (or last played); -1 before the first open.
    virtual int currentIndex() const = 0;
    virtual int playlistSize() const = 0;
    // Seconds into the current entry; 0 when nothing plays.
    virtual double position() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isPaused() const = 0;
    // Stops playback and releases the player; later requests are refused. Idempotent.
    virtual void dispose() = 0;
    virtual bool isDisposed() const = 0;

    // An output that draws this player's picture; `frameReady` runs on the UI thread whenever
    // a new frame should be drawn. Null when the player cannot draw (for example disposed).
    virtual std::unique_ptr<VideoOutput> createVideoOutput(std::function<void()> frameReady) = 0;

    // Returns a handle for removeListener. Listeners may open, jump, dispose or remove
    // themselves from inside a notification.
    int addListener(PlayerListener listener);
    void removeListener(int handle);

  protected:
    // Each returns false when a listener destroyed the player meanwhile.
    bool notifyItemEnded(int index);
    bool notifyError(int index, const std::string& message);
    bool notifyCurrentIndex(int index);

  private:
    template <typename Call>
    bool notify(Call call);

    std::vector<std::pair<int, PlayerListener>> listeners_;
    int nextHandle_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Creates players, after the QApplication exists.
class PlayerService {
  public:
    virtual ~PlayerService() = default;
    // Starts the media library once; false when it cannot start (players then refuse all).
    virtual bool initialize() = 0;
    // Tells `done`, once and on the event loop (or at once), whether the media library can start.
    // A service that can answer without starting the library in this process does so.
    virtual void checkAvailable(std::function<void(bool)> done) { done(initialize()); }
    virtual std::shared_ptr<Player> create(int id, VideoSize size = {}) = 0;
};

}  // namespace platform::media
