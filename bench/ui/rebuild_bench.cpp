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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
