// A long HTML document (5 000 paragraphs with bold text and links) shown by the HTML element inside
// a scrolling page. The budget: no turn of the event loop that reads and lays out the text, from
// the first piece to the whole text laid out and painted, costs more than a frame (16.7 ms).
// A turn is measured in CPU time of the UI thread ("longest_turn_cpu_ms": what the program itself
// spends, whatever else the shared machine runs) and in wall time ("longest_turn_ms"). The rebuild
// that puts the page up ("rebuild_cpu_ms") reads none of the text; its cost is that of a page
// holding 600 KB of text. Beside it, the same text laid out in one step: how long a single-step
// renderer would freeze.

#include "platform/html/html_view.h"
#include "ui/core/ui.h"
#include "ui/qt/element_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest stretch between two calls of mark(), in wall and in CPU time.
struct TurnClock {
    QElapsedTimer wall;
    double lastWall = 0;
    double lastCpu = 0;
    double longestWall = 0;
    double longestCpu = 0;
    int turns = 0;

    void start() {
        wall.start();
        lastWall = 0;
        lastCpu = threadCpuMs();
    }
    void mark() {
        const double w = wall.nsecsElapsed() / 1e6;
        const double c = threadCpuMs();
        longestWall = std::max(longestWall, w - lastWall);
        longestCpu = std::max(longestCpu, c - lastCpu);
        lastWall = w;
        lastCpu = c;
        ++turns;
    }
};

QString longDocument(int paragraphs) {
    QString html;
    for (int i = 0; i < paragraphs; ++i) {
        html += QStringLiteral(
                    "<p>第 %1 段：学院公告的正文，其中有<b>加粗的日期</b>与<a href=\"https://example.org/n/%1\">一个链接</a>，"
                    "and a few words of Latin text as well.</p>")
                    .arg(i);
    }
    return html;
}

ui::Element noticePage(const std::string& html) {
    return ui::ScrollView({.child = ui::Column({ui::Text("公告"), ui::Html(html), ui::Text("完")},
                                               {.crossAxis = ui::CrossAxisAlignment::stretch})});
}

void BM_HtmlElementLongDocument(benchmark::State& state) {
    const std::string html = longDocument(static_cast<int>(state.range(0))).toStdString();
    {
        // Fonts, glyph caches and styles are ready in a running client before a notice is opened.
        ui::qt::ElementView warm;
        warm.resize(800, 720);
        warm.show();
        warm.setElement(noticePage(longDocument(200).toStdString()));
        auto* shown = warm.findChild<platform::html::HtmlView*>();
        while (shown->isLoading()) QApplication::processEvents();
        QApplication::processEvents();
    }
    TurnClock turns;
    double rebuild = 0;
    for (auto _ : state) {
        ui::qt::ElementView view;
        view.resize(800, 720);
        view.show();
        QApplication::processEvents();

        // A timer that fires on every turn of the event loop marks where each turn ends.
        QTimer heartbeat;
        heartbeat.setInterval(0);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] { turns.mark(); });
        heartbeat.start();
        const double rebuildStart = threadCpuMs();
        view.setElement(noticePage(html));
        rebuild = std::max(rebuild, threadCpuMs() - rebuildStart);
        turns.start();
        auto* shown = view.findChild<platform::html::HtmlView*>();
        QEventLoop loop;
        QObject::connect(shown, &platform::html::HtmlView::loaded, &loop, &QEventLoop::quit);
        if (shown->isLoading()) loop.exec();
        // The layout of the last piece and its paint.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        heartbeat.stop();
        if (shown->height() < 10 * state.range(0)) state.SkipWithError("the text was not laid out");
    }
    state.counters["longest_turn_ms"] = turns.longestWall;
    state.counters["longest_turn_cpu_ms"] = turns.longestCpu;
    state.counters["rebuild_cpu_ms"] = rebuild;
    state.counters["frame_budget_ms"] = 1000.0 / 60;
    state.counters["turns"] = benchmark::Counter(turns.turns, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HtmlElementLongDocument)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same text parsed and laid out in one step.
void BM_HtmlDocumentInOneStep(benchmark::State& state) {
    const QString html = longDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setTextWidth(800);
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.size().height());
    }
}
BENCHMARK(BM_HtmlDocumentInOneStep)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
