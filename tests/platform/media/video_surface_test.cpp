// The video surface drawing a playing player's picture through mpv's render API.
#include "platform/media/video_surface.h"
#include "media_fixture.h"
#include "platform/media/mpv_player.h"
#include "run_task.h"
#include "screenshots.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace std::chrono_literals;
using platform::media::MpvOutputs;
using platform::media::MpvPlayerService;
using platform::media::Player;
using platform::media::VideoSurface;
using testing_support::waitUntil;

namespace {

// Share of pixels that are clearly not black.
double litShare(const QImage& image) {
    if (image.isNull()) return 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 lit = 0;
    for (int y = 0; y < rgb.height(); y += 4)
        for (int x = 0; x < rgb.width(); x += 4)
            if (qGray(rgb.pixel(x, y)) > 40) ++lit;
    return double(lit) / ((rgb.height() / 4 + 1) * (rgb.width() / 4 + 1));
}

bool openGlWorks() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    return context.create() && context.makeCurrent(&surface);
}

class VideoSurfaceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { media_ = media_test::SampleMedia::generate().release(); }
    static void TearDownTestSuite() {
        delete media_;
        media_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(media_, nullptr) << "ffmpeg could not generate the sample media";
        ASSERT_TRUE(openGlWorks()) << "no OpenGL on the platform "
                                   << qPrintable(QGuiApplication::platformName());
        server_ = std::make_unique<media_test::MediaServer>(media_->dir());
        ASSERT_TRUE(service_.initialize());
        player_ = service_.create(1, {640, 360});
    }
    void TearDown() override {
        if (player_) player_->dispose();
    }

    // A window with the surface at 640 x 360 and a label stacked over its top left corner.
    std::unique_ptr<QWidget> window(VideoSurface*& surface) {
        auto window = std::make_unique<QWidget>();
        window->resize(640, 360);
        surface = new VideoSurface(window.get());
        surface->setGeometry(0, 0, 640, 360);
        auto* label = new QLabel(QStringLiteral("加载中..."), window.get());
        label->setStyleSheet("background: white; color: black; padding: 8px; font-size: 20px;");
        label->move(20, 20);
        label->raise();
        window->show();
        return window;
    }

    static media_test::SampleMedia* media_;
    MpvPlayerService service_{MpvOutputs{.audio = "null"}};
    std::unique_ptr<media_test::MediaServer> server_;
    std::shared_ptr<Player> player_;
};
media_test::SampleMedia* VideoSurfaceTest::media_ = nullptr;

TEST_F(VideoSurfaceTest, ShowsTheVideoUnderTheWidgetsAboveIt) {
    VideoSurface* surface = nullptr;
    auto shown = window(surface);
    surface->setPlayer(player_);
    ASSERT_TRUE(player_->open({server_->url("v.mp4")}));
    ASSERT_TRUE(waitUntil([&] { return surface->framesAnnounced() > 5 && player_->position() > 0.5; }, 10s));
    const QImage frame = surface->grabFramebuffer();
    EXPECT_EQ(frame.size(), QSize(640, 360) * surface->devicePixelRatioF());
    // The test picture is colourful nearly everywhere; an undrawn surface is black.
    EXPECT_GT(litShare(frame), 0.5);
    // Upright: at the left edge the test picture has a black bar above and its colour strip in
    // the lower quarter; drawn upside down the strip would be in the upper quarter.
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(qGray(rgb.pixel(10, rgb.height() * 8 / 10)), qGray(rgb.pixel(10, rgb.height() * 2 / 10)) + 50);

    // The whole window as a user sees it, for a reviewer to look at.
    const QImage screen = shown->grab().toImage();
    EXPECT_TRUE(screen.save(testing_support::screenshotPath("video_surface.png")));
    const QImage label = screen.copy(20, 20, 40, 20).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(label.pixel(2, 2), qRgb(255, 255, 255)) << "the label above the video is hidden";
}

// Binding a surface to an entry that already plays switches mpv's video output mid-entry.
// That switch used to leave the entry standing still with a black surface about one time in
// three, so the bind is repeated at several points of the entry, held and playing.
TEST_F(VideoSurfaceTest, ASurfaceBoundAfterPlaybackBeganStillShowsThePicture) {
    struct Case {
        bool held;      // paused while the surface comes up
        double bindAt;  // seconds into the entry
    };
    const Case cases[] = {{true, 0.1}, {true, 0.3}, {true, 0.5}, {false, 0.1}, {false, 0.3}, {false, 0.5}};
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.held ? "held" : "playing") << " at " << c.bindAt << " s");
        auto player = service_.create(id++, {640, 360});
        ASSERT_TRUE(player->open({server_->url("v.mp4")}));
        ASSERT_TRUE(waitUntil([&] { return player->position() > c.bindAt; }, 10s));
        if (c.held) player->pause();
        VideoSurface* surface = nullptr;
        auto shown = window(surface);
        surface->setPlayer(player);
        // A held entry shows its picture without playing on, so the short video cannot end
        // first on a slow machine.
        EXPECT_TRUE(waitUntil([&] { return litShare(surface->grabFramebuffer()) > 0.5; }, 10s))
            << "at " << player->position() << " s, " << surface->framesAnnounced() << " frames announced";
        const double at = player->position();
        if (c.held) {
            EXPECT_NEAR(at, c.bindAt, 0.3) << "the held entry moved";
            player->resume();
        }
        // And the entry plays on.
        EXPECT_TRUE(waitUntil([&] { return player->position() > at + 0.2; }, 10s))
            << "stuck at " << at << " s";
        player->dispose();
    }
}

TEST_F(VideoSurfaceTest, AudioOnlyEntriesAndNoPlayerShowAnEmptySurface) {
    VideoSurface* surface = nullptr;
    auto shown = window(surface);
    EXPECT_LT(litShare(surface->grabFramebuffer()), 0.01);
    surface->setPlayer(player_);
    ASSERT_TRUE(player_->open({server_->url("a0.mp3")}));
    ASSERT_TRUE(waitUntil([&] { return player_->position() > 0.5; }, 10s));
    EXPECT_LT(litShare(surface->grabFramebuffer()), 0.01);
}

TEST_F(VideoSurfaceTest, OutlivesItsPlayerAndRebinds) {
    VideoSurface* surface = nullptr;
    auto shown = window(surface);
    surface->setPlayer(player_);
    ASSERT_TRUE(player_->open({server_->url("v.mp4")}));
    ASSERT_TRUE(waitUntil([&] { return surface->framesAnnounced() > 2; }, 10s));
    player_->dispose();
    // The stopped player's surface clears (not at once: the stop reaches the picture later).
    EXPECT_TRUE(waitUntil([&] { return litShare(surface->grabFramebuffer()) < 0.01; }, 5s));

    // A second player in the same surface, then the surface goes before its player.
    auto second = service_.create(0, {640, 360});
    surface->setPlayer(second);
    media_test::PlayerEvents events(second);
    ASSERT_TRUE(second->open({server_->url("v.mp4")}));
    EXPECT_TRUE(waitUntil([&] { return litShare(surface->grabFramebuffer()) > 0.5; }, 10s));
    shown.reset();
    // The entry plays on to its end without the surface.
    EXPECT_TRUE(waitUntil([&] { return events.ended.size() == 1; }, 10s))
        << "at " << second->position() << " s of entry " << second->currentIndex();
    EXPECT_TRUE(events.errors.empty()) << events.errors.at(0).second;
    // Without a surface the next video plays on, decoding into nothing.
    ASSERT_TRUE(second->open({server_->url("v.mp4")}));
    EXPECT_TRUE(waitUntil([&] { return second->position() > 0.5; }, 5s));
    second->dispose();
}

}  // namespace
