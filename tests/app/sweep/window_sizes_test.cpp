// Every route of the route table on the Qt renderer at three window sizes (960 x 600, 1280 x 720 and
// 1920 x 1080 logical pixels), against the sample service: nothing a page shows lies outside the
// window where no scroll area can bring it into view, no page leaves more than a third of the
// window empty below its content while some of its content is cut off, a dialog that scrolls has
// taken the room the window gives it, and a pop-up menu lies inside the window, away from its
// edges, with entries a student can hit. Each page is saved as a PNG (window-<page>-<size>.png;
// with QT_SCALE_FACTOR set, -<size>@<factor>x); a run of several pages of one size puts them together
// on sheets (sheet-<size>-<n>.png) for a reviewer.

#include "pages/register/state.h"
#include "pages/tabs/action.h"
#include "pages/tabs/state.h"
#include "pages/wintabs/action.h"
#include "platform/html/html_view.h"
#include "ui/qt/element_view.h"
#include "ui/qt/layers.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include "run_task.h"
#include "sample_pages.h"
#include "screenshots.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QOpenGLWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

// The blog page mounts a web view: Chromium, built without the sanitizers, deletes some of its
// objects through a base of another size, a check that reports only its code.
#ifdef COLLEGE_ASAN_OPTIONS
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:" COLLEGE_ASAN_OPTIONS;
}
#endif

namespace {

using namespace std::chrono_literals;
using testing_support::screenshotPath;
using testing_support::waitUntil;

// ---- what the user can and cannot see of a page ----

bool isLayer(const QWidget* w) {
    return dynamic_cast<const ui::qt::OverlayLayer*>(w) || dynamic_cast<const ui::qt::ToastLayer*>(w);
}

// The widgets the walk goes into: shown, in the window, of some size; of a scroll area only its view.
std::vector<QWidget*> shownChildren(const QWidget* w) {
    std::vector<QWidget*> out;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || c->isHidden() || c->size().isEmpty() || isLayer(c)) continue;
        if (area && c != area->viewport()) continue;  // its scroll bars and their corner
        out.push_back(c);
    }
    return out;
}

// Whether a leaf shows something: boxes without a decoration and plain widgets only hold a place.
bool paints(const QWidget* w) {
    return typeid(*w) != typeid(QWidget) && typeid(*w) != typeid(ui::qt::BoxWidget);
}

std::string describe(const QWidget* w, const QRect& r) {
    std::string what = typeid(*w).name();
    if (const auto* text = dynamic_cast<const ui::qt::TextWidget*>(w))
        what = "text \"" + text->text().toStdString() + "\"";
    if (!w->objectName().isEmpty()) what += " '" + w->objectName().toStdString() + "'";
    return what + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height());
}

struct Survey {
    std::vector<std::string> unreachable;  // outside the window, and no scroll area brings them in
    bool cut = false;                      // something shown lies (partly) out of view
    int contentBottom = 0;                 // the lowest pixel row showing anything
};

constexpr int kFar = std::numeric_limits<int>::max() / 4;

// `reach`: where the window, and the scroll areas around `w`, can show what `w` holds; `view`: what
// of `w` shows now.
void walk(const QWidget* root, const QWidget* w, QRect reach, QRect view, Survey& survey) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w) {
        // What lies in a scroll area's view can be scrolled into it along the axes it scrolls.
        reach &= QRect(w->mapTo(root, QPoint(0, 0)), w->size());
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            reach.setTop(-kFar);
            reach.setBottom(kFar);
        }
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            reach.setLeft(-kFar);
            reach.setRight(kFar);
        }
    }
    for (QWidget* c : shownChildren(w)) {
        const QRect r(c->mapTo(root, QPoint(0, 0)), c->size());
        if (shownChildren(c).empty() && paints(c)) {
            // A pixel of rounding is no clipping.
            if (!reach.adjusted(-1, -1, 1, 1).contains(r)) survey.unreachable.push_back(describe(c, r));
            if (!view.adjusted(-1, -1, 1, 1).contains(r)) survey.cut = true;
            const QRect seen = view & r;
            if (!seen.isEmpty()) survey.contentBottom = std::max(survey.contentBottom, seen.bottom() + 1);
        }
        walk(root, c, reach, view & r, survey);
    }
}

Survey survey(const QWidget* root) {
    Survey s;
    walk(root, root, root->rect(), root->rect(), s);
    return s;
}

// A scroll area in a dialog that hides some of its content while the dialog could still grow.
std::vector<std::string> crampedDialogs(ui::qt::RootView& root) {
    std::vector<std::string> out;
    for (int i = 0; i < root.dialogCount(); ++i) {
        const QWidget* card = root.dialogView(i)->parentWidget();
        const QRect r(card->mapTo(&root, QPoint(0, 0)), card->size());
        if (!root.rect().adjusted(8, 8, -8, -8).contains(r))
            out.push_back("dialog " + describe(card, r) + " reaches the window's edge");
        for (const auto* area : root.dialogView(i)->findChildren<QAbstractScrollArea*>()) {
            if (area->isVisible() && area->verticalScrollBar()->maximum() > 0 &&
                r.height() < root.height() * 0.85 - 2)
                out.push_back("dialog " + describe(card, r) +
                              " scrolls its content, though the window has room for it");
        }
    }
    return out;
}

// The pop-up menu open now: inside the window, 8 away from its edges, each entry a row to hit.
std::vector<std::string> menuFaults(const ui::qt::RootView& root, const QMenu& menu) {
    std::vector<std::string> out;
    const QRect window(root.mapToGlobal(QPoint(0, 0)), root.size());
    if (!window.adjusted(8, 8, -8, -8).contains(menu.geometry()))
        out.push_back("the menu " + describe(&menu, menu.geometry().translated(-window.topLeft())) +
                      " is not inside the window, 8 away from its edges");
    for (QAction* a : menu.actions()) {
        if (menu.actionGeometry(a).height() < 32)
            out.push_back("the entry \"" + a->text().toStdString() + "\" is only " +
                          std::to_string(menu.actionGeometry(a).height()) + " high");
    }
    return out;
}

// ---- driving the pages ----

using Step = std::function<void(ui::qt::RootView&)>;

fw::PageInstance& topPage(ui::qt::RootView& root) {
    auto* page = dynamic_cast<fw::PageInstance*>(root.topPage());
    if (!page) throw std::logic_error("no page of the framework on top");
    return *page;
}

// A click on the control whose key is (or begins with) `key`.
Step press(std::string key) {
    return [key](ui::qt::RootView& root) {
        QWidget* found = nullptr;
        for (QWidget* w : root.findChildren<QWidget*>()) {
            if (w->isVisible() && w->objectName().startsWith(QString::fromStdString(key))) {
                found = w;
                break;
            }
        }
        if (!found) throw std::runtime_error("nothing to press is keyed " + key);
        QTest::mouseClick(found, Qt::LeftButton);
    };
}

// The first entry of the menu under the control keyed `key`.
Step firstInMenu(std::string key) {
    return [open = press(std::move(key))](ui::qt::RootView& root) {
        open(root);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->actions().empty()) throw std::runtime_error("no menu opened");
        QAction* first = menu->actions().front();
        menu->close();
        first->trigger();
    };
}

Step shellPane(int pane) {
    return [pane](ui::qt::RootView& root) { topPage(root).dispatch(WinTabsActionCreator::onSelect(pane)); };
}

Step tabPane(int pane) {
    return [pane](ui::qt::RootView& root) {
        topPage(root).state<TabsState>()->pageController->jumpToPage(pane);
        topPage(root).dispatch(TabsActionCreator::jump(pane));
    };
}

Step registerForm() {
    return [](ui::qt::RootView& root) {
        topPage(root).state<RegisterUserState>()->pageController->jumpToPage(1);
    };
}

struct Row {
    std::string route;
    ui::Args args;
    std::string shows;       // a text the page shows once it has loaded ("": nothing to wait for; "#": a key)
    std::string name = {};   // the PNG's name, where a route has several rows
    Step step = {};          // done once the page has loaded (a pane, a chooser, a menu)
    std::string after = {};  // a text shown once the step is done
};

const ui::ValueMap kEpisode{{"attr", std::string("https://media.example/line1/c12/ep1.mp4")},
                            {"media_attr", std::string("https://media.example/line1")},
                            {"mediaId", std::int64_t{1201}}};
const std::string kLine1 = "//media.example/res1";

// Every route of the route table, some more than once (the shells' panes, the choosers, the menus).
std::vector<Row> rows() {
    // clang-format off
    return {
        {"windtab_page", {}, "功过格", "windtab_page-home"},
        {"windtab_page", {}, "功过格", "windtab_page-messages", shellPane(1), "2027 年春季学期报名通知"},
        {"windtab_page", {}, "功过格", "windtab_page-mine", shellPane(2), "退出"},
        {"windtab_page", {}, "功过格", "windtab_page-search", shellPane(3), "进入检索"},
        {"windtab_page", {}, "功过格", "windtab_page-find", shellPane(4)},
        {"tabs_page", {}, "功过格", "tabs_page-home"},
        {"tabs_page", {}, "功过格", "tabs_page-messages", tabPane(1), "2027 年春季学期报名通知"},
        {"tabs_page", {}, "功过格", "tabs_page-mine", tabPane(2), "退出"},
        {"tabs_page", {}, "功过格", "tabs_page-search", tabPane(3), "进入检索"},
        {"tabs_page", {}, "功过格", "tabs_page-find", tabPane(4)},
        {"main_page", {}, "功过格"},
        {"mine_page", {}, "退出"},
        {"login_page", {}, "登入"},
        {"forget_pass_page", {}, ""},
        {"register_page", {}, "注册须知", "register_page-guide"},
        {"register_page", {}, "注册须知", "register_page-form", registerForm(), "送出"},
        {"success_page", {}, ""},
        {"user_info_page", {}, ""},
        {"user_modifypw_page", {}, ""},
        {"update_index_page", {}, ""},
        {"newsdetail_page", {{"id", 1}}, "2027 年春季学期报名通知"},
        {"image_view_page", {}, ""},
        {"web_search_page", {}, ""},
        {"blog_view_page", {{"link", std::string("blog:/?p=301")}}, ""},
        {"down_main_page", {}, "基础学科经本"},
        {"lesson_index_page", {}, "净土大经科注", "lesson_index_page"},
        {"lesson_index_page", {}, "净土大经科注", "lesson_index_page-chooser", press("episodes"), "第1集"},
        {"lesson_index_page", {}, "净土大经科注", "lesson_index_page-lines", press("lines")},
        {"lesson_play_page", {{"media", kEpisode}}, "第一讲"},
        {"lesson_downresource_page", {{"curriculasId", 201}, {"attr", kLine1}, {"type", 1}}, "讲义"},
        {"lesson_done_page", {{"curriculasId", 201}, {"attr", kLine1}, {"type", 2}}, "#check"},
        {"elective_index_page", {}, "书法欣赏"},
        {"diselective_index_page", {}, "古琴入门"},
        {"plan_list_page", {}, "9月待办事项"},
        {"live_leader_page", {}, ""},
        {"fine_index_page", {}, "冬至的由来与习俗"},
        {"culture_index_page", {}, "《论语》里的学习之道"},
        {"lecture_index_page", {{"type", 1}}, "经典讲座"},
        {"result_list_page", {{"id", 111}, {"searchWord", std::string("9999")}, {"type", 1}}, "净土大经科注（选讲）"},
        {"video_play_page", {{"menuidparent", std::string("02")}, {"menuidchild", 37}, {"mp4", 1},
                             {"voice", std::string()}, {"numbers", 5001}}, "选集", "video_play_page"},
        {"video_play_page", {{"menuidparent", std::string("02")}, {"menuidchild", 37}, {"mp4", 1},
                             {"voice", std::string()}, {"numbers", 5001}}, "选集", "video_play_page-chooser",
         press("chooseEpisode"), "关闭"},
        {"report_list_page", {}, "净土大经科注"},
        {"report_view_page", {{"id", 201}}, "优"},
        {"report_create_page", {{"id", 201}}, "提交"},
        {"report_edit_page", {}, ""},
        {"record_index_page", {}, "每日功课", "record_index_page"},
        {"record_index_page", {}, "每日功课", "record_index_page-rules", press("ruleMenu")},
        {"record_create_page", {{"id", 1}, {"complete", 1}}, "早起诵经一遍", "record_create_page"},
        {"record_create_page", {{"id", 5}, {"complete", 1}}, "抄写经文一页", "record_create_page-add",
         press("addItemMenu")},
        {"record_create_page", {{"id", 5}, {"complete", 1}}, "抄写经文一页", "record_create_page-add-dialog",
         firstInMenu("addItemMenu"), "填写名称"},
        {"record_create2_page", {{"id", 4}}, "#item:"},
        {"record_edit_page", {{"id", 7001}}, "早起诵经一遍"},
        {"record_main_page", {{"id", 1}}, "2026-12-10"},
        {"html_view_page", {{"url", std::string("/auth/merit_rule")}}, "功过格"},
        {"score_main_page", {}, "2026", "score_main_page"},
        {"score_main_page", {}, "2026", "score_main_page-levels", press("levels")},
        {"score_main_page", {}, "2026", "score_main_page-report", press("report"), "关闭"},
        {"score_pdf_page", {{"link", std::string("college:/auth/score_report/all.pdf")}}, ""},
        {"discuss_index_page", {}, "第三讲“持戒”的两点疑问", "discuss_index_page"},
        {"discuss_index_page", {}, "第三讲“持戒”的两点疑问", "discuss_index_page-menu", press("menu")},
        {"discuss_mine_page", {}, "《弟子规》背诵打卡"},
        {"discuss_view_page", {{"id", 1}}, "在工作中应如何落实"},
        {"discuss_create_page", {{"id", 0}}, ""},
        {"discuss_reply_page", {{"id", 1}}, ""},
    };
    // clang-format on
}

struct Size {
    int width;
    int height;
};
const Size kSizes[] = {{960, 600}, {1280, 720}, {1920, 1080}};

std::string sizeName(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The scale factor Qt draws with, as the PNGs' names give it ("" at 1).
std::string scaleName() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() || factor == "1" ? "" : "@" + factor.toStdString() + "x";
}

// ---- the sheets: the pages of one size side by side ----

std::map<std::string, std::vector<QString>>& shotsBySize() {
    static std::map<std::string, std::vector<QString>> shots;
    return shots;
}

class Sheets : public ::testing::Environment {
  public:
    void TearDown() override {
        constexpr int kColumns = 3, kRows = 2, kWidth = 640, kCaption = 28;
        for (const auto& [size, shots] : shotsBySize()) {
            if (shots.size() < 2) continue;  // one page to a run (as CTest runs them): no sheet
            for (std::size_t first = 0; first < shots.size(); first += kColumns * kRows) {
                const QImage probe(shots[first]);
                const int height = probe.isNull() ? 360 : probe.height() * kWidth / probe.width();
                QImage sheet(kColumns * kWidth, kRows * (height + kCaption), QImage::Format_RGB32);
                sheet.fill(Qt::white);
                QPainter p(&sheet);
                p.setFont(ui::qt::defaultFont(QFont()));
                for (std::size_t i = first; i < std::min(shots.size(), first + kColumns * kRows); ++i) {
                    const int cell = static_cast<int>(i - first);
                    const QRect place((cell % kColumns) * kWidth, (cell / kColumns) * (height + kCaption),
                                      kWidth, height + kCaption);
                    p.drawText(place.adjusted(6, 0, 0, 0).topLeft() + QPoint(0, 20),
                               QFileInfo(shots[i]).completeBaseName());
                    p.drawImage(QRect(place.x(), place.y() + kCaption, kWidth, height), QImage(shots[i]));
                    p.setPen(Qt::gray);
                    p.drawRect(place.adjusted(0, 0, -1, -1));
                    p.setPen(Qt::black);
                }
                p.end();
                const QString path = screenshotPath(QString::fromStdString(
                    "sheet-" + size + "-" + std::to_string(first / (kColumns * kRows) + 1) + ".png"));
                sheet.save(path);
                std::cout << "sheet: " << path.toStdString() << "\n";
            }
        }
    }
};
const auto* const kSheets = ::testing::AddGlobalTestEnvironment(new Sheets);

// ---- the sweep ----

struct Case {
    Row row;
    Size size;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.row.name.empty() ? c.row.route : c.row.name) << " at " << sizeName(c.size);
}

class WindowSizes : public sweep::SamplePagesTest, public ::testing::WithParamInterface<Case> {
  protected:
    void TearDown() override {
        root.reset();
        SamplePagesTest::TearDown();
    }

    // Whether some text, a plain one, a button's or an HTML view's, holds `text`; "#key": whether a
    // control is keyed so.
    bool showsText(const std::string& text) {
        const QString wanted = QString::fromStdString(text);
        if (wanted.startsWith('#')) {  // a control of that key, or of a key that begins so
            for (auto* w : root->findChildren<QWidget*>())
                if (w->isVisible() && w->objectName().startsWith(wanted.mid(1))) return true;
            return false;
        }
        for (auto* t : root->findChildren<ui::qt::TextWidget*>())
            if (t->isVisible() && t->text().contains(wanted)) return true;
        for (auto* t : root->findChildren<QAbstractButton*>())
            if (t->isVisible() && t->text().contains(wanted)) return true;
        for (auto* t : root->findChildren<platform::html::HtmlView*>())
            if (t->isVisible() && t->html().contains(wanted)) return true;
        return false;
    }

    // Until `text` shows and nothing loads any more; then the pictures that came have time to show.
    void settle(const std::string& text) {
        const bool shown = waitUntil(
            [&] {
                root->flush();
                return (text.empty() || showsText(text)) &&
                       root->overlayLayer().kind() != ui::qt::OverlayLayer::Kind::loading;
            },
            15s);
        EXPECT_TRUE(shown) << "the page never showed \"" << text << "\"";
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 600) {
            root->flush();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }

    std::unique_ptr<ui::qt::RootView> root;
};

TEST_P(WindowSizes, EverythingShownCanBeReachedAndTheWindowIsUsed) {
    const Row& row = GetParam().row;
    const Size size = GetParam().size;
    root = std::make_unique<ui::qt::RootView>(nullptr,
                                              testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root->resize(size.width, size.height);
    ui::Application app = createApp();
    const ui::Args args = resolved(row.args);
    app.home = [this, route = row.route, args] { return routeGenerator()(route, args); };
    app.routes = routeGenerator();
    root->runApp(std::move(app));
    root->show();
    settle(row.shows);
    ASSERT_EQ(root->routes().size(), 1u) << "another page opened: " << root->routes().back();
    if (row.step) {
        row.step(*root);
        settle(row.after);
    }

    QImage image = root->renderImage();
    ASSERT_EQ(image.size(), QSize(size.width, size.height) * root->devicePixelRatioF());
    std::vector<std::string> faults;
    const Survey seen = survey(root.get());
    faults = seen.unreachable;
    if (seen.cut && seen.contentBottom < size.height * 2 / 3)
        faults.push_back("the content ends at " + std::to_string(seen.contentBottom) +
                         " while some of it is cut off: more than a third of the window is left empty");
    for (const std::string& f : crampedDialogs(*root)) faults.push_back(f);
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const std::string& f : menuFaults(*root, *menu)) faults.push_back(f);
        // The menu is a window of its own: drawn onto the picture where it lies.
        QPainter p(&image);
        p.drawPixmap(menu->geometry().topLeft() - root->mapToGlobal(QPoint(0, 0)), menu->grab());
        p.end();
        menu->close();
    }

    const std::string name = (row.name.empty() ? row.route : row.name);
    const QString path = screenshotPath(
        QString::fromStdString("window-" + name + "-" + sizeName(size) + scaleName() + ".png"));
    ASSERT_TRUE(image.save(path));
    shotsBySize()[sizeName(size) + scaleName()].push_back(path);
    for (const std::string& f : faults) ADD_FAILURE() << name << " at " << sizeName(size) << ": " << f;
}

// ---- the players at each size ----

struct Player {
    const char* route;
    ui::Args args;
    const char* text;      // the scroll view with the text under the video
    const char* controls;  // a button of the row under the video
};

void PrintTo(const Player& p, std::ostream* os) {
    *os << p.route;
}

class PlayerGeometry : public sweep::SamplePagesTest, public ::testing::WithParamInterface<Player> {
  protected:
    void TearDown() override {
        root.reset();
        SamplePagesTest::TearDown();
    }
    std::unique_ptr<ui::qt::RootView> root;
};

// Opened at the size the program opens at, then sized to each size: the video follows the window.
TEST_P(PlayerGeometry, TheVideoIsSeventyPercentOfTheWindowsHeightAtEverySize) {
    const Player& player = GetParam();
    root = std::make_unique<ui::qt::RootView>(nullptr,
                                              testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root->resize(1280, 720);
    ui::Application app = createApp();
    app.home = [this, route = player.route, args = player.args] { return routeGenerator()(route, args); };
    app.routes = routeGenerator();
    root->runApp(std::move(app));
    root->show();
    ASSERT_TRUE(waitUntil(
        [&] {
            root->flush();
            return root->findChild<QWidget*>(player.controls) != nullptr;
        },
        15s));
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{960, 600}, Size{1600, 900}}) {
        SCOPED_TRACE(sizeName(size));
        root->resize(size.width, size.height);
        // Until the page, built again for the new size, has been laid out.
        const auto laidOut = [&] {
            root->flush();
            const auto* video = root->topPageView()->findChild<QOpenGLWidget*>();
            const auto* button = root->findChild<QWidget*>(player.controls);
            const auto* text = qobject_cast<QScrollArea*>(root->findChild<QWidget*>(player.text));
            const auto* html = text ? text->widget()->findChild<platform::html::HtmlView*>() : nullptr;
            if (!video || !button || !html) return false;
            const int videoEnd = video->mapTo(root.get(), QPoint(0, video->height())).y();
            const int buttonTop = button->mapTo(root.get(), QPoint()).y();
            return video->height() == std::lround(size.height * 0.7) && buttonTop >= videoEnd &&
                   buttonTop + button->height() <= size.height &&
                   html->mapTo(text->widget(), QPoint()).y() == std::lround(size.height * 0.7 + 100);
        };
        QElapsedTimer waited;
        waited.start();
        while (!laidOut() && waited.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        const auto videos = root->topPageView()->findChildren<QOpenGLWidget*>();
        ASSERT_EQ(videos.size(), 1);
        const QWidget* video = videos.front();
        EXPECT_EQ(video->width(), size.width);
        EXPECT_EQ(video->height(), std::lround(size.height * 0.7));
        // The buttons under it are in the window, and the text starts 100 below the video's end.
        const QWidget* button = root->findChild<QWidget*>(player.controls);
        const QRect placed(button->mapTo(root.get(), QPoint()), button->size());
        EXPECT_TRUE(root->rect().contains(placed)) << placed.y() << "+" << placed.height();
        EXPECT_GE(placed.top(), video->mapTo(root.get(), QPoint(0, video->height())).y());
        auto* text = qobject_cast<QScrollArea*>(root->findChild<QWidget*>(player.text));
        ASSERT_NE(text, nullptr);
        const auto* html = text->widget()->findChild<platform::html::HtmlView*>();
        ASSERT_NE(html, nullptr);
        EXPECT_EQ(html->mapTo(text->widget(), QPoint()).y(), std::lround(size.height * 0.7 + 100));
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothPlayers, PlayerGeometry,
    ::testing::Values(Player{"lesson_play_page", {{"media", kEpisode}}, "lecture", "next"},
                      Player{"video_play_page",
                             {{"menuidparent", std::string("02")},
                              {"menuidchild", 37},
                              {"mp4", 1},
                              {"voice", std::string()},
                              {"numbers", 5001}},
                             "documentScroll",
                             "chooseEpisode"}),
    [](const ::testing::TestParamInfo<Player>& info) {
        return std::string(info.param.route) == "lesson_play_page" ? "lesson" : "series";
    });

TEST(WindowSizesRows, EveryRouteOfTheTableHasARow) {
    std::set<std::string> swept;
    for (const Row& row : rows()) swept.insert(row.route);
    const auto routes = app::buildRoutes();
    for (const auto& route : routes->routes()) EXPECT_TRUE(swept.count(route.name)) << route.name;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Size size : kSizes)
        for (const Row& row : rows()) cases.push_back({row, size});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = (info.param.row.name.empty() ? info.param.row.route : info.param.row.name) + "_" +
                       sizeName(info.param.size);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(RoutesTimesSizes, WindowSizes, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
