// Preloaded (LD_PRELOAD) into a Qt Widgets program by the start-up benchmark: reports the
// monotonic time of every frame the program paints, one line "frame <ns>" per frame, on the file
// descriptor named by FRAME_PROBE_FD. It changes nothing in the program it watches.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

class FrameProbe : public QObject {
  public:
    explicit FrameProbe(int fd) : QObject(QCoreApplication::instance()), fd_(fd) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // The paints of one frame are followed by the flush to the window within the same
        // event; the zero timer fires once that is done.
        if (event->type() == QEvent::Paint && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                report();
            });
        }
        return false;
    }

  private:
    void report() const {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[64];
        const int n = std::snprintf(line, sizeof line, "frame %lld\n",
                                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (n > 0) [[maybe_unused]] auto written = ::write(fd_, line, static_cast<size_t>(n));
    }

    int fd_;
    bool pending_ = false;
};

void installFrameProbe() {
    const char* fd = std::getenv("FRAME_PROBE_FD");
    if (!fd) return;
    QCoreApplication::instance()->installEventFilter(new FrameProbe(std::atoi(fd)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFrameProbe)
