// The network road, measured (run by bench/run.sh). Nothing here is a pass/fail test; the budget
// is printed beside the figures.
//
// Round trips at start-up: the client starts, signed in, against a sample service that holds every
// reply back by a fixed time (--reply-delay-ms) and prints each request and reply with the time
// (--log-exchanges). From the client's line that the shell starts (the end of the designed wait)
// the requests of the start-up are followed: a request is one round trip later than the latest
// request whose reply it waited for (one that arrived only after that reply was sent). Printed:
// the round trips, each with its requests, and the time from the shell's start to the last reply
// of the start-up, as medians over the runs. The budget is two: the refresh, then the three loads.
//
//   bench_network --client <program> --service-log <file> --client-log-dir <dir> [--runs N]
//
// Bytes on the wire: a catalogue reply of 1000 series and a forum page of the sample service, each
// asked for once with the client's offer of compressed replies and once without, from a loopback
// server that compresses as the sample service does; the bytes its socket wrote for each.
//
//   bench_network --bytes

#include "models/catalogue_reply.h"
#include "run_task.h"

#include "loopback_http/server.h"
#include "platform/http/http_client.h"
#include "sample_service.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ---- round trips at start-up ----

// One request to the sample service: when it arrived and when its reply went out (µs, monotonic).
struct Exchange {
    std::string what;  // "GET /college/api/auth/news"
    std::int64_t arrived = 0;
    std::optional<std::int64_t> answered;
};

// The exchanges of the service log ("request <connection> <µs> <method> <path>", "reply
// <connection> <µs> <bytes>"; a connection answers its requests in order).
std::vector<Exchange> exchangesOf(const std::string& log) {
    std::vector<Exchange> all;
    std::map<int, std::vector<std::size_t>> open;  // per connection, unanswered, oldest first
    for (const std::string& line : linesOf(log)) {
        std::istringstream fields(line);
        std::string kind, method, path;
        int connection = 0;
        long long at = 0;
        fields >> kind >> connection >> at;
        if (!fields) continue;
        if (kind == "request") {
            fields >> method >> path;
            open[connection].push_back(all.size());
            all.push_back({method + " " + path, at, std::nullopt});
        } else if (kind == "reply" && !open[connection].empty()) {
            all[open[connection].front()].answered = at;
            open[connection].erase(open[connection].begin());
        }
    }
    return all;
}

// The time (µs, monotonic) of the client's first line holding `text`; the client prints with
// QT_MESSAGE_PATTERN "%{time boot} ...": seconds since boot, to the millisecond.
std::optional<std::int64_t> lineTime(const std::string& log, const std::string& text) {
    for (const std::string& line : linesOf(log)) {
        if (line.find(text) == std::string::npos) continue;
        const double seconds = std::atof(line.c_str());
        if (seconds > 0) return std::int64_t(seconds * 1e6);
    }
    return std::nullopt;
}

struct StartUp {
    int roundTrips = 0;
    double filledMs = 0;  // from the shell's start to the last reply of the start-up
    std::vector<std::vector<std::string>> byRoundTrip;
};

// The start-up's exchanges: those that arrived after `start`.
StartUp startUpOf(const std::vector<Exchange>& all, std::int64_t start) {
    std::vector<const Exchange*> ours;
    for (const Exchange& e : all)
        if (e.arrived >= start) ours.push_back(&e);
    StartUp out;
    std::vector<int> depth(ours.size(), 1);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (ours[j]->answered && *ours[j]->answered <= ours[i]->arrived) depth[i] = std::max(depth[i], depth[j] + 1);
        out.roundTrips = std::max(out.roundTrips, depth[i]);
        if (ours[i]->answered) out.filledMs = std::max(out.filledMs, double(*ours[i]->answered - start) / 1000);
    }
    out.byRoundTrip.resize(std::size_t(out.roundTrips));
    for (std::size_t i = 0; i < ours.size(); ++i) out.byRoundTrip[std::size_t(depth[i] - 1)].push_back(ours[i]->what);
    return out;
}

// The client, its console to `log` with times on the monotonic clock.
pid_t spawnClient(const std::string& program, const std::string& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_MESSAGE_PATTERN=", 19) != 0) env.emplace_back(*e);
    env.emplace_back("QT_MESSAGE_PATTERN=%{time boot} %{message}");
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

constexpr const char* kShellStarts = "WinTabsPage Lifecycle.initState";

// One start of the client: it runs until the service has been quiet for a while after the shell
// started and every request since has been answered.
std::optional<StartUp> oneStart(const std::string& client, const std::string& serviceLog, const std::string& log) {
    const pid_t pid = spawnClient(client, log);
    std::optional<std::int64_t> start;
    const std::int64_t deadline = nowUs() + 60'000'000;
    std::int64_t quietSince = nowUs();
    std::size_t seen = 0;
    while (nowUs() < deadline) {
        std::this_thread::sleep_for(100ms);
        if (!start) start = lineTime(log, kShellStarts);
        if (!start) continue;
        const std::vector<Exchange> all = exchangesOf(serviceLog);
        const bool allAnswered = std::all_of(all.begin(), all.end(), [](const Exchange& e) { return e.answered; });
        if (all.size() != seen || !allAnswered) {
            seen = all.size();
            quietSince = nowUs();
        } else if (nowUs() - quietSince > 2'000'000) {
            break;
        }
    }
    stop(pid);
    if (!start) {
        std::cerr << "the client never printed \"" << kShellStarts << "\" (see " << log << ")\n";
        return std::nullopt;
    }
    return startUpOf(exchangesOf(serviceLog), *start);
}

int roundTrips(const std::string& client, const std::string& serviceLog, const std::string& logDir, int runs) {
    std::vector<double> trips, filled;
    std::optional<StartUp> last;
    for (int i = 0; i < runs; ++i) {
        const auto startUp = oneStart(client, serviceLog, logDir + "/client-" + std::to_string(i) + ".log");
        if (!startUp) return 1;
        trips.push_back(startUp->roundTrips);
        filled.push_back(startUp->filledMs);
        last = startUp;
    }
    std::printf("round trips from the shell's start to the last reply of the start-up: %.0f (budget 2)\n",
                median(trips));
    for (std::size_t i = 0; i < last->byRoundTrip.size(); ++i) {
        std::printf("  %zu:", i + 1);
        for (const std::string& what : last->byRoundTrip[i]) std::printf("  %s", what.c_str());
        std::printf("\n");
    }
    std::printf("time from the shell's start to the last reply of the start-up: %.0f ms (median of %d; each run:",
                median(filled), runs);
    for (double ms : filled) std::printf(" %.0f", ms);
    std::printf(")\n");
    return 0;
}

// ---- bytes on the wire ----

struct Sizes {
    qint64 compressed = 0, plain = 0;
};

// The bytes the server writes for `path`, asked for with and without the client's offer.
Sizes bytesFor(loopback_http::Server& server, platform::http::HttpClient& client, const QString& path,
               const QByteArray& token) {
    Sizes sizes;
    nlohmann::ordered_json bodies[2];
    for (const bool offered : {true, false}) {
        platform::http::Request request;
        request.path = path;
        if (!token.isEmpty()) request.addHeader("Authorization", "Bearer " + token);
        if (!offered) request.addHeader("Accept-Encoding", "identity");
        const qint64 before = server.bytesSent();
        bodies[offered ? 0 : 1] = testing_support::runTask(client.send(request)).body;
        (offered ? sizes.compressed : sizes.plain) = server.bytesSent() - before;
    }
    if (bodies[0] != bodies[1]) throw std::runtime_error("the decoded reply differs from the plain one");
    return sizes;
}

int bytesOnTheWire() {
    loopback_http::Server server;
    if (!server.listen()) return 1;
    sample_service::SampleService service({server.baseUrl(false), QString()});
    service.install(server);
    const QByteArray catalogue = QByteArray::fromStdString(bench_data::catalogueReply(1000));
    server.route("GET", "/bench/catalogue", [catalogue](const loopback_http::Request&) {
        return loopback_http::Response::json(catalogue);
    });
    server.setCompression(true);

    platform::http::Options options;
    options.baseUrl = service.roots().college;
    auto client = platform::http::makeQtHttpClient(options);
    platform::http::Request login;
    login.method = platform::http::Method::Post;
    login.path = QStringLiteral("/auth/login");
    login.contentType = QByteArray("application/x-www-form-urlencoded");
    login.body = QByteArray("account=") + sample_service::kStudent.account +
                 "&password=" + sample_service::kStudent.password;
    const QByteArray token = QByteArray::fromStdString(
        testing_support::runTask(client->send(login)).body.value("access_token", std::string()));

    const struct {
        const char* name;
        QString path;
        QByteArray token;
    } replies[] = {
        {"catalogue, 1000 series", server.baseUrl(false) + "/bench/catalogue", {}},
        {"forum page", QStringLiteral("/auth/discussion?page=1&type=&search="), token},
    };
    std::vector<Sizes> sizes;
    for (const auto& reply : replies) sizes.push_back(bytesFor(server, *client, reply.path, reply.token));
    // The service prints what it serves; the figures come after it.
    std::fflush(stdout);
    std::printf("bytes on the wire (head and body), compressed / not:\n");
    for (std::size_t i = 0; i < sizes.size(); ++i)
        std::printf("  %-24s %9lld / %9lld  (%.1f %%)\n", replies[i].name, static_cast<long long>(sizes[i].compressed),
                    static_cast<long long>(sizes[i].plain),
                    100.0 * double(sizes[i].compressed) / double(sizes[i].plain));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::map<std::string, std::string> args;
    bool bytes = false;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--bytes") {
            bytes = true;
        } else if (i + 1 < argc) {
            args[key] = argv[++i];
        }
    }
    try {
        if (bytes) return bytesOnTheWire();
        if (!args.count("--client") || !args.count("--service-log")) {
            std::cerr << "usage: bench_network --client PROGRAM --service-log FILE [--client-log-dir DIR] [--runs N]\n"
                         "       bench_network --bytes\n";
            return 2;
        }
        return roundTrips(args["--client"], args["--service-log"],
                          args.count("--client-log-dir") ? args["--client-log-dir"] : ".",
                          args.count("--runs") ? std::max(1, std::atoi(args["--runs"].c_str())) : 3);
    } catch (const std::exception& e) {
        std::cerr << "bench_network: " << e.what() << "\n";
        return 1;
    }
}
