// Reading a reply of about 1 MB whose object holds tens of thousands of keys, against a plain
// parse of the same text by the library's unordered type. The budget: within twice the plain
// parse (the ordered type's own parse looks each key up one by one and takes seconds here).

#include <benchmark/benchmark.h>

#include <string>

#include "models/users/user_info.h"
#include "shared/json/json_text.h"

namespace {

// A profile reply ("userinfo") whose user carries its own keys and then unknown ones up to `bytes`.
std::string manyKeysReply(std::size_t bytes) {
    std::string text = R"({"code":200,"message":"OK","user":{"id":7,"name":"陈思远","account":"20260001",)"
                       R"("email":"siyuan@example.com","created_at":"2025-01-01","updated_at":"2025-02-01",)"
                       R"("data":{"dharma_name":"思远","level":{"id":2,"level":"初级班"}})";
    for (int i = 0; text.size() < bytes; ++i)
        text += ",\"extra_" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}}";
    return text;
}

const std::string& reply() {
    static const std::string text = manyKeysReply(1 << 20);
    return text;
}

void BM_PlainParse(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(reply());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply().size()));
}

void BM_ReadReply(benchmark::State& state) {
    for (auto _ : state) {
        const platform::json::Json body = platform::json::parseOrThrow(reply());
        UserInfo user = UserInfo::fromJson(body.at("user"));
        benchmark::DoNotOptimize(user);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply().size()));
}

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadReply)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
