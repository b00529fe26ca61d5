// Every page of the merit record against the sample service, on the Qt renderer, rendered to PNG
// files a reviewer can open, each with what it is there to show.

#include "common/data_access/webApi/vudo_zav_services.h"
#include "pages/record/create/state.h"
#include "pages/record/create2/state.h"
#include "pages/record/edit/state.h"
#include "pages/record/htmlview/state.h"
#include "pages/record/index/state.h"
#include "pages/record/main/state.h"
#include "sample_service.h"
#include "ui/qt/root_view.h"

#include "record_fixture.h"
#include "screen_checks.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace record_test {
namespace {

using testing_support::runTask;
using testing_support::waitUntil;

using testing_support::screenshotPath;

// How many marks of `colour` (a check box's outline or fill, painted, not a text) the picture shows
// one above the other where a list's check boxes stand, below the app bar. A grey is matched as it
// stands (an unchosen box); a colour by its hue, for the renderer darkens a chosen box's colour as
// far as it must to stand out from its ground.
int marksDown(const QImage& image, QColor colour) {
    const bool grey = colour.hsvSaturation() < 30;
    const auto ofTheHue = [&colour, grey](const QColor& pixel) {
        if (grey) return pixel == colour;
        const int apart = std::abs(pixel.hsvHue() - colour.hsvHue());
        return pixel.hsvSaturation() > 80 && std::min(apart, 360 - apart) <= 12;
    };
    int marks = 0;
    bool inMark = false;
    for (int y = 56; y < image.height(); ++y) {
        bool here = false;
        for (int x = 16; x < 28 && !here; ++x) here = ofTheHue(image.pixelColor(x, y));
        if (here && !inMark) ++marks;
        inMark = here;
    }
    return marks;
}

class RecordScreens : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        sample = std::make_unique<sample_service::SampleService>(sample_service::Options{server.baseUrl(), {}});
        sample->install(server);
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.serviceBaseUrl = sample->roots().college;
        platform::setSettings(settings);
        WebApi::_resetForTests();
    }

    template <typename S>
    std::shared_ptr<S> shown(ui::qt::RootView& root) {
        auto* page = dynamic_cast<fw::PageInstance*>(root.topPage());
        return page ? page->state<S>() : nullptr;
    }

    // Opens `route` above the pages shown and waits until its state passes `ready`.
    template <typename S>
    std::shared_ptr<S> push(ui::qt::RootView& root, const std::string& route, ui::Args args,
                            const std::function<bool(const S&)>& ready) {
        [[maybe_unused]] QCoro::Task<ui::Value> opened = root.navigator().pushNamed(route, std::move(args));
        std::shared_ptr<S> state;
        EXPECT_TRUE(waitUntil([&] {
            state = shown<S>(root);
            return state && ready(*state);
        })) << route;
        return state;
    }

    // Renders once the page's network pictures had time to arrive; each of `shown` is a text the
    // picture shows whole.
    QImage render(ui::qt::RootView& root, const char* name, std::vector<QString> shown = {}) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600) {
            root.flush();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const QString path = screenshotPath(name);
        const QImage image = root.renderImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        std::cout << "screenshot: " << path.toStdString() << "\n";
        for (const QString& text : shown) EXPECT_TRUE(page_test::textLiesInside(root, text)) << name << ": " << text.toStdString();
        return image;
    }

    std::unique_ptr<sample_service::SampleService> sample;
};

TEST_F(RecordScreens, EveryMeritPageOfTheSampleStudent) {
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root.resize(1280, 720);
    ui::Application app = createApp();
    app.home = [this] { return routes->buildPage("record_index_page"); };
    root.runApp(std::move(app));
    root.show();
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<RecordIndexState>(root);
        return state && state->merits;
    }));
    EXPECT_EQ(shown<RecordIndexState>(root)->merits->size(), 5u);
    render(root, "record_index_page.png", {"每日功课", "三福修持", "十善业道"});

    const auto hasGroups = [](const RecordCreateState& s) { return s.groups.has_value(); };
    const auto three = push<RecordCreateState>(root, "record_create_page", {{"id", 3}, {"complete", 1}}, hasGroups);
    ASSERT_TRUE(three);
    ASSERT_EQ(three->groups->size(), 3u);
    EXPECT_EQ(three->groups->at(2)->checkAllLabel, "没有违犯");
    render(root, "record_create_book3.png", {"孝养父母", "奉事师长", "慈心不杀", "没有违犯", "有违犯"});

    const auto five = push<RecordCreateState>(root, "record_create_page", {{"id", 5}, {"complete", 1}}, hasGroups);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->groups->size(), 2u);
    render(root, "record_create_book5.png", {"正修功课", "自我作业"});

    push<RecordCreateState>(root, "record_create_page", {{"id", 4}, {"complete", 0}},
                            [](const RecordCreateState&) { return true; });
    render(root, "record_create_done.png", {"今日已完成", "评量表"});

    const auto table = push<RecordMainState>(root, "record_main_page", {{"id", 1}},
                                             [](const RecordMainState& s) { return s.rows.has_value(); });
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows->size(), 2u);
    render(root, "record_main_page.png", {"重新评估", "2026-12-10", "2026-12-11"});

    const auto edit = push<RecordEditState>(root, "record_edit_page", {{"id", 7002}},
                                            [](const RecordEditState& s) { return s.groups.has_value(); });
    ASSERT_TRUE(edit);
    EXPECT_EQ(tickedIds(*edit->groups), (std::vector<std::string>{"101", "102", "104"}));
    const QImage edited = render(root, "record_edit_page.png", {"早课", "晚课"});
    EXPECT_EQ(marksDown(edited, QColor::fromRgba(root.theme().primary)), 3) << "the ticks of the record";

    const auto rule = push<HtmlViewState>(root, "html_view_page", {{"url", "/auth/merit_rule"}},
                                          [](const HtmlViewState& s) { return s.html.has_value(); });
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->heading, "功过格修行守则");
    render(root, "record_rule_document.png", {"功过格修行守则"});

    // A book whose latest record is of an earlier day: the ten items of its one list.
    const auto flat = push<Create2IndexState>(root, "record_create2_page", {{"id", 4}},
                                              [](const Create2IndexState& s) { return s.items.has_value(); });
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->items->size(), 10u);
    EXPECT_EQ(marksDown(render(root, "record_create2_page.png"), QColor(0x75, 0x75, 0x75)), 10) << "the items unticked";
}

}  // namespace
}  // namespace record_test
