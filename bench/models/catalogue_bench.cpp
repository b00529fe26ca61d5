// Reading a catalogue reply of 1000 series into records, against parsing the same text alone (both
// with the client's one JSON reader).
// The budget: parse and read together within 1.5 times the time of the parse.

#include <benchmark/benchmark.h>

#include <string>

#include "models/catalogue_reply.h"
#include "models/play/video_play.h"
#include "shared/json/json_text.h"

namespace {

using models::Json;

const std::string& reply() {
    static const std::string text = bench_data::catalogueReply(1000);
    return text;
}

void BM_ParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        Json parsed = platform::json::parseOrThrow(reply());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply().size()));
}

void BM_ParseAndReadRecords(benchmark::State& state) {
    for (auto _ : state) {
        const Json parsed = platform::json::parseOrThrow(reply());
        const auto& rows = parsed["sutables"]["data"].get_ref<const Json::array_t&>();
        std::vector<video_play::Subtable> series;
        series.reserve(rows.size());
        for (const Json& row : rows) series.push_back(video_play::Subtable::fromJson(row));
        benchmark::DoNotOptimize(series);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply().size()));
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndReadRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
