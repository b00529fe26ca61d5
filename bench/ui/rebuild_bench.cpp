// Rebuilding and reconciling a page whose list has N rows. The list is virtual, so the cost must
// stay flat once N exceeds the rows in view (budget: under 5 ms).

#include "ui/core/ui.h"
#include "ui/qt/element_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

struct Row {
    std::string title;
    std::string date;
};

ui::Element buildPage(const std::vector<Row>& rows, int tab,
                      const std::shared_ptr<ui::ScrollController>& scroll) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("消息", {.size = 20}),
                              .actions = {ui::IconButton({.icon = ui::icons::search, .onPressed = [] {}})}}),
        .body = ui::Column({
            ui::ToggleTabs(
                {.labels = {"学院公告", "活动公告", "课程公告"}, .selected = tab, .onChanged = [](int) {}}),
            ui::Expanded(
                ui::ListView(static_cast<int>(rows.size()),
                             [&rows](int i) {
                                 return ui::GestureDetector({
                                     .key = std::to_string(i),
                                     .child = ui::Container({
                                         .child =
                                             ui::Column({ui::Text(rows[i].title, {.size = 14, .maxLines = 2}),
                                                         ui::Align(ui::Alignment::bottomRight,
                                                                   ui::Text(rows[i].date,
                                                                            {.size = 12, .maxLines = 2}))}),
                                         .height = 100,
                                         .padding = ui::EdgeInsets::symmetric(16, 10),
                                         .decoration = {.border = {.bottom = ui::BorderSide{1, 0xFFE0E0E0}}},
                                     }),
                                     .onTap = [] {},
                                 });
                             },
                             {.controller = scroll})),
        }),
    });
}

void BM_RebuildAndReconcile(benchmark::State& state) {
    std::vector<Row> rows;
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back({"第" + std::to_string(i) + "条 关于本学期课程安排的学院公告", "2026-12-15 10:00:00"});
    }
    auto scroll = ui::ScrollController::create();
    ui::qt::ElementView view;
    view.resize(1280, 720);
    view.show();
    view.setElement(buildPage(rows, 0, scroll));
    QApplication::processEvents();
    int tab = 0;
    for (auto _ : state) {
        // A new state: another tab and one row's title changed, as after a dispatch.
        tab = (tab + 1) % 3;
        rows[0].title = "更新 " + std::to_string(tab);
        view.setElement(buildPage(rows, tab, scroll));
        QApplication::sendPostedEvents();  // the layout the change asked for
    }
    state.counters["widgets_created"] = static_cast<double>(view.reconciler().stats().created);
}
BENCHMARK(BM_RebuildAndReconcile)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
