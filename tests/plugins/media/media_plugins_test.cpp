// The media-player and native-view libraries opened by full path, as the application module
// opens them, playing a served video and drawing its pictures through a ui::Video source.
#include "media_fixture.h"
#include "plugins/media_player/media_player_service.h"
#include "plugins/native_view/video_source.h"
#include "run_task.h"
#include "screenshots.h"
#include "ui/core/ui.h"
#include "ui/qt/root_view.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>
#include <optional>

using namespace std::chrono_literals;
using testing_support::waitUntil;

namespace {

const std::string kPluginDir = COLLEGE_PLUGIN_DIR;

void* getProcAddress(void*, const char* name) {
    return reinterpret_cast<void*>(QOpenGLContext::currentContext()->getProcAddress(name));
}

double litShare(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 lit = 0, all = 0;
    for (int y = 0; y < rgb.height(); y += 4)
        for (int x = 0; x < rgb.width(); x += 4, ++all)
            if (qGray(rgb.pixel(x, y)) > 40) ++lit;
    return all ? double(lit) / all : 0;
}

bool playerLibraryMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return true;
    const QByteArray all = maps.readAll();
    return all.contains("libmpv") || all.contains(plugins::media_player::kPlayerLibraryFile);
}

// The start-up check in a plugin directory made of the files given, each a copy of the built one.
struct CheckCase {
    const char* name;
    std::vector<const char*> files;
    bool available;  // the check's answer
    bool playable;   // the first player loads the player library
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class MediaPlayerCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MediaPlayerCheck, AnswersFromAProcessOfItsOwnAndLeavesThePlayerUnloaded) {
    qputenv("COLLEGE_AUDIO_OUTPUT", "null");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* file : GetParam().files)
        ASSERT_TRUE(QFile::copy(QString::fromStdString(kPluginDir + "/" + file), dir.filePath(file))) << file;
    platform::media::PlayerService* service = plugins::media_player::open(dir.path().toStdString());
    ASSERT_NE(service, nullptr);

    std::optional<bool> answer;
    service->checkAvailable([&answer](bool available) { answer = available; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 20s));
    EXPECT_EQ(*answer, GetParam().available);
    EXPECT_FALSE(playerLibraryMapped()) << "the check must not load the player here";

    // The player library is loaded by the first player only; without it, players refuse all.
    auto player = service->create(0, {640, 360});
    ASSERT_NE(player, nullptr);
    if (!GetParam().playable) {
        std::vector<int> errors;
        player->addListener(
            {.errorOccurred = [&errors](int index, const std::string&) { errors.push_back(index); }});
        EXPECT_FALSE(player->open({"http://127.0.0.1:1/v.mp4"}));
        EXPECT_EQ(errors, std::vector<int>{-1});
        EXPECT_TRUE(player->isDisposed());
    } else {
        EXPECT_TRUE(playerLibraryMapped());
        EXPECT_FALSE(player->isDisposed());
        player->dispose();
    }
}

const char* const kPlugin = plugins::media_player::kLibraryFile;
const char* const kPlayer = plugins::media_player::kPlayerLibraryFile;
const char* const kCheck = plugins::media_player::kCheckProgramFile;
// The player library takes the extra trust from the gateway, which reads the settings.
const char* const kGateway = "libplatform_http.so";
const char* const kSettings = "libplatform_settings.so";

INSTANTIATE_TEST_SUITE_P(
    PluginDirectories, MediaPlayerCheck,
    ::testing::Values(CheckCase{"complete", {kPlugin, kPlayer, kCheck, kGateway, kSettings}, true, true},
                      CheckCase{"noPlayerLibrary", {kPlugin, kCheck, kGateway, kSettings}, false, false},
                      CheckCase{"noCheckProgram", {kPlugin, kPlayer, kGateway, kSettings}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlugins, AreFoundOnlyInTheDirectoryGiven) {
    EXPECT_EQ(plugins::media_player::open("/nonexistent"), nullptr);
    EXPECT_EQ(plugins::native_view::open("/nonexistent"), nullptr);
    platform::media::PlayerService* service = plugins::media_player::open(kPluginDir);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(plugins::media_player::open(kPluginDir), service);  // one service per process
    auto videoSource = plugins::native_view::open(kPluginDir);
    ASSERT_NE(videoSource, nullptr);
    EXPECT_EQ(videoSource(nullptr), nullptr);
}

// The two libraries opened and the player service started, with a served sample video.
class MediaPluginsPlayback : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("COLLEGE_AUDIO_OUTPUT", "null");
        media = media_test::SampleMedia::generate();
        ASSERT_NE(media, nullptr);
        server = std::make_unique<media_test::MediaServer>(media->dir());
        service = plugins::media_player::open(kPluginDir);
        videoSource = plugins::native_view::open(kPluginDir);
        ASSERT_TRUE(service && videoSource);
        ASSERT_TRUE(service->initialize());
    }

    std::unique_ptr<media_test::SampleMedia> media;
    std::unique_ptr<media_test::MediaServer> server;
    platform::media::PlayerService* service = nullptr;
    NativeViewPluginVideoSourceFunction videoSource = nullptr;
};

TEST_F(MediaPluginsPlayback, PlayAVideoAndDrawItsPictures) {
    std::shared_ptr<platform::media::Player> player = service->create(0, {640, 360});
    EXPECT_EQ(player->id(), 0);
    std::shared_ptr<ui::VideoSource> source = videoSource(player);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(videoSource(player), source) << "a rebuilt view must find the same source";

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create() && context.makeCurrent(&surface)) << "no OpenGL";
    int frames = 0;
    std::unique_ptr<ui::VideoDrawer> drawer = source->createDrawer([&frames] { ++frames; });
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->initialize(&getProcAddress, nullptr));

    ASSERT_TRUE(player->open({server->url("v.mp4")}));
    ASSERT_TRUE(waitUntil([&] { return frames > 5 && player->position() > 0.5; }, 10s));
    context.makeCurrent(&surface);
    QOpenGLFramebufferObject target(640, 360);
    drawer->render(static_cast<int>(target.handle()), 640, 360);
    const QImage picture = target.toImage();
    EXPECT_GT(litShare(picture), 0.5);

    // A disposed player draws nothing new; the drawer it gave is still released cleanly.
    player->dispose();
    EXPECT_EQ(source->createDrawer([] {}), nullptr);
    drawer->release();
    context.doneCurrent();
}

// A page showing a video element with a line of text under it.
class VideoPage : public ui::Page {
  public:
    explicit VideoPage(std::shared_ptr<ui::VideoSource> source) : source_(std::move(source)) {}
    ui::Element build() override {
        return ui::Column(
            {ui::Video(source_, {.key = "video", .width = 640, .height = 360}), ui::Text("第一讲")});
    }
    void attach(ui::Context&, std::function<void()>) override {}

  private:
    std::shared_ptr<ui::VideoSource> source_;
};

TEST_F(MediaPluginsPlayback, TheVideoElementShowsThePlayerBeneathTheOverlay) {
    std::shared_ptr<platform::media::Player> player = service->create(1, {640, 360});

    ui::qt::RootView root;
    root.resize(640, 420);
    root.runApp({.title = "点播",
                 .home = [source = videoSource(player)] { return std::make_unique<VideoPage>(source); },
                 .routes = {}});
    root.show();
    ASSERT_TRUE(player->open({server->url("v.mp4")}));
    root.overlay().showLoading("加载中...");
    // Wait for a picture in the video's area, well away from the overlay in the middle.
    QImage screen;
    ASSERT_TRUE(waitUntil(
        [&] {
            screen = root.grab().toImage();
            return litShare(screen.copy(0, 0, 640, 100)) > 0.5 && player->position() > 0.5;
        },
        10s));
    player->pause();
    screen = root.grab().toImage();
    EXPECT_TRUE(screen.save(testing_support::screenshotPath("video_element.png")));
    // The overlay's dark box lies over the picture's bright yellow bar, not beneath it.
    EXPECT_LT(qGray(screen.pixel(330, 160)), 150);
    EXPECT_GT(qGray(screen.pixel(330, 40)), 180);
    player->dispose();
}

}  // namespace
