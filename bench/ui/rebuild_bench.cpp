// Rebuilding and reconciling a page whose list has N rows. The list is virtual, so the cost must
// stay flat once N exceeds the rows in view (budget: 1000 rows within 1.2 times 10 rows, and under
// 5 ms). And a page of 18 texts rebuilt, laid out and painted after a change that left its texts
// alone (0) or changed one (1): texts that did not change are not laid out again.

#include "ui/core/ui.h"
#include "ui/qt/element_view.h"
#include "ui/qt/text_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <string>
#include <vector>

namespace {

struct Row {
    std::string title;
    std::string date;
};

// The rows in a plain list, or in a pull-to-refresh list when `refresh` is set.
ui::Element buildPage(const std::vector<Row>& rows, int tab,
                      const std::shared_ptr<ui::ScrollController>& scroll,
                      const std::shared_ptr<ui::RefreshController>& refresh = nullptr) {
    auto rowAt = [&rows](int i) {
        return ui::GestureDetector({
            .key = std::to_string(i),
            .child = ui::Container({
                .child = ui::Column({ui::Text(rows[i].title, {.size = 14, .maxLines = 2}),
                                     ui::Align(ui::Alignment::bottomRight,
                                               ui::Text(rows[i].date, {.size = 12, .maxLines = 2}))}),
                .height = 100,
                .padding = ui::EdgeInsets::symmetric(16, 10),
                .decoration = {.border = {.bottom = ui::BorderSide{1, 0xFFE0E0E0}}},
            }),
            .onTap = [] {},
        });
    };
    const int count = static_cast<int>(rows.size());
    ui::Element list = refresh ? ui::RefreshList({.count = count,
                                                  .builder = rowAt,
                                                  .controller = refresh,
                                                  .scrollController = scroll,
                                                  .info = "上次更新:09:5",
                                                  .onRefresh = [] {},
                                                  .onLoad = [] {}})
                               : ui::ListView(count, rowAt, {.controller = scroll});
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("消息", {.size = 20}),
                              .actions = {ui::IconButton({.icon = ui::icons::search, .onPressed = [] {}})}}),
        .body = ui::Column({
            ui::ToggleTabs(
                {.labels = {"学院公告", "活动公告", "课程公告"}, .selected = tab, .onChanged = [](int) {}}),
            ui::Expanded(list),
        }),
    });
}

void rebuildAndReconcile(benchmark::State& state, bool refreshList) {
    std::vector<Row> rows;
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back({"第" + std::to_string(i) + "条 关于本学期课程安排的学院公告", "2026-12-15 10:00:00"});
    }
    auto scroll = ui::ScrollController::create();
    auto refresh = refreshList ? ui::RefreshController::create() : nullptr;
    ui::qt::ElementView view;
    view.resize(1280, 720);
    view.show();
    view.setElement(buildPage(rows, 0, scroll, refresh));
    QApplication::processEvents();
    int tab = 0;
    for (auto _ : state) {
        // A new state: another tab and one row's title changed, as after a dispatch.
        tab = (tab + 1) % 3;
        rows[0].title = "更新 " + std::to_string(tab);
        view.setElement(buildPage(rows, tab, scroll, refresh));
        QApplication::sendPostedEvents();  // the layout the change asked for
    }
    state.counters["widgets_created"] = static_cast<double>(view.reconciler().stats().created);
}
void BM_RebuildAndReconcile(benchmark::State& state) {
    rebuildAndReconcile(state, false);
}
void BM_RebuildAndReconcileRefreshList(benchmark::State& state) {
    rebuildAndReconcile(state, true);
}
BENCHMARK(BM_RebuildAndReconcile)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAndReconcileRefreshList)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A detail page: a title, nine labelled values and a long wrapped note.
ui::Element textPage(const std::string& changing) {
    std::vector<ui::Element> lines;
    lines.push_back(ui::Text("课程安排与考试须知", {.size = 20, .weight = ui::FontWeight::bold}));
    for (int i = 0; i < 8; ++i) {
        lines.push_back(ui::Row({ui::Text("项目 " + std::to_string(i), {.size = 14}),
                                 ui::Expanded(ui::Text("第" + std::to_string(i) + "周 周三 14:00 教学楼 A-" +
                                                           std::to_string(300 + i),
                                                       {.size = 14, .align = ui::TextAlign::end}))}));
    }
    lines.push_back(ui::Text(changing, {.size = 12}));
    std::string note;
    for (int i = 0; i < 12; ++i) note += "本学期的课程安排如有变动，将在学院公告中另行通知，请同学们留意。";
    lines.push_back(ui::Text(note, {.size = 14, .maxLines = 6}));
    return ui::Scaffold({.appBar = ui::AppBar({.title = ui::Text("详情", {.size = 20})}),
                         .body = ui::Padding(ui::EdgeInsets::all(16), ui::Column(std::move(lines)))});
}

void BM_RebuildTextPage(benchmark::State& state) {
    const bool oneChanges = state.range(0) != 0;
    ui::qt::ElementView view;
    view.resize(1280, 720);
    view.show();
    view.setElement(textPage("更新于 0"));
    QApplication::processEvents();
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    const long before = ui::qt::textLayoutsMade();
    int n = 0;
    for (auto _ : state) {
        if (oneChanges) ++n;
        view.setElement(textPage("更新于 " + std::to_string(n)));
        QApplication::sendPostedEvents();  // the layout
        view.render(&canvas);              // and the paint
    }
    state.counters["layouts/rebuild"] =
        static_cast<double>(ui::qt::textLayoutsMade() - before) / static_cast<double>(state.iterations());
    state.SetLabel(oneChanges ? "one text changed" : "no text changed");
}
BENCHMARK(BM_RebuildTextPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
