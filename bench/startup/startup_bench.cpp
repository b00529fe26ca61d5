// Start-up, memory and idle CPU of the client against a bare Qt Widgets window, side by side.
//
// Runs the two programs in pairs, one after the other, on the same display and under the same
// load, and prints the medians of each and of the per-pair ratios:
//   - first frame: from the spawn to the first frame the program paints (the frame probe reports
//     frames); for the client, its first frame after the designed wait, minus that wait;
//   - resident, private and anonymous memory, read from /proc every 250 ms while idle once the
//     program has settled (the client on its signed-in home pane, whose carousel holds a second
//     picture while it slides): their medians, and the peak of the resident memory;
//   - the number of mapped libraries, once settled;
//   - CPU used while idle afterwards, summed over all threads, and the part of it used while no
//     frame is painted (an idle client paints only when something on screen moves by itself);
//   - with --unseen COMMAND: the CPU used while idle once the command has run (it shows a screen
//     with nothing moving, so whatever animates on the first one is now unseen).
// The logs, the lists of mapped libraries and the memory of each mapping (of the last pair) go to
// the log directory.
// Nothing here is a pass/fail test; the budgets are printed beside the figures.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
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

struct Options {
    std::string bare, client, probe, logDir = ".";
    std::string clientReady;  // a line the client prints once its home pane is filled
    int pairs = 5;
    int clientWaitMs = 3000;  // the client's designed wait before its first application frame
    int settleMs = 3000;
    int idleMs = 10000;
    std::string unseen;  // a shell command that leaves nothing moving on the screen
};

struct Sample {
    double firstFrameMs = -1;
    double rssMiB = 0, privateMiB = 0, anonMiB = 0;  // medians while idle
    double rssPeakMiB = 0;
    int libraries = 0;
    double idleCpuPercent = 0;
    // While idle: the CPU used in the stretches with no frame painted (between the carousel's
    // advances, say), and how many frames were painted.
    double quietCpuPercent = 0;
    double idleFrames = 0;
    // After the --unseen command: the CPU used while idle and the frames painted.
    double unseenCpuPercent = 0;
    double unseenFrames = 0;
};

std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::map<std::string, double> smapsRollupKiB(pid_t pid) {
    std::map<std::string, double> fields;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos || line.find("kB") == std::string::npos) continue;
        fields[line.substr(0, colon)] = std::atof(line.c_str() + colon + 1);
    }
    return fields;
}

// The shared libraries mapped into the process; also written to `listFile`, one a line.
int mappedLibraries(pid_t pid, const std::string& listFile) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) files.insert(path);
    }
    std::ofstream list(listFile);
    for (const std::string& file : files) list << file << "\n";
    return static_cast<int>(files.size());
}

// Writes the resident and private memory of each mapping (file, or [heap], [anon] ...), largest
// first, to `file`: where the memory of the last pair went.
void writeMemoryByMapping(pid_t pid, const std::string& file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, std::pair<double, double>> byName;  // resident, private kB
    std::string line, name;
    while (std::getline(in, line)) {
        const auto dash = line.find('-');
        const bool header = dash != std::string::npos && dash > 0 &&
                            line.find_first_not_of("0123456789abcdef") == dash;
        if (header) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            fields >> range >> perms >> offset >> device >> inode;
            // An anonymous mapping has no name: a failed read must not keep the one before.
            name.clear();
            std::getline(fields >> std::ws, name);
            if (name.empty()) name = "[anon]";
        } else if (line.rfind("Rss:", 0) == 0) {
            byName[name].first += std::atof(line.c_str() + 4);
        } else if (line.rfind("Private_", 0) == 0) {
            byName[name].second += std::atof(line.c_str() + line.find(':') + 1);
        }
    }
    std::vector<std::pair<std::string, std::pair<double, double>>> rows(byName.begin(), byName.end());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    std::ofstream out(file);
    char text[64];
    std::snprintf(text, sizeof text, "%10s %10s  %s\n", "rss KiB", "private", "mapping");
    out << text;
    for (const auto& [mapping, kib] : rows) {
        std::snprintf(text, sizeof text, "%10.0f %10.0f  ", kib.first, kib.second);
        out << text << mapping << "\n";
    }
}

// CPU time of all threads in nanoseconds (schedstat: time on the CPU).
std::int64_t cpuNs(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    std::int64_t total = 0;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(dir + "/" + e->d_name + "/schedstat");
            long long onCpu = 0;
            if (in >> onCpu) total += onCpu;
        }
        closedir(d);
    }
    return total;
}

bool fileContains(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str().find(text) != std::string::npos;
}

class Run {
  public:
    Run(const Options& o, const std::string& program, const std::string& log) : log_(log) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        readFd_ = fds[0];
        const int childFd = 100;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0 && std::strncmp(*e, "FRAME_PROBE_FD=", 15) != 0)
                env.emplace_back(*e);
        }
        env.push_back("LD_PRELOAD=" + o.probe);
        env.push_back("FRAME_PROBE_FD=" + std::to_string(childFd));
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string path = program;
        char* argv[] = {path.data(), nullptr};
        start_ = nowNs();
        const int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }
    ~Run() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
        close(readFd_);
    }
    pid_t pid() const { return pid_; }

    // Milliseconds from the spawn to the first frame at or after `notBeforeMs`; nullopt on time-out.
    std::optional<double> frameAfter(double notBeforeMs, int timeoutMs) {
        const std::int64_t deadline = nowNs() + std::int64_t(timeoutMs) * 1000000;
        std::string buffer;
        while (nowNs() < deadline) {
            pollfd p{readFd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char chunk[256];
            const ssize_t n = read(readFd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;  // the program ended
            buffer.append(chunk, static_cast<size_t>(n));
            std::size_t end;
            while ((end = buffer.find('\n')) != std::string::npos) {
                const std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (line.rfind("frame ", 0) != 0) continue;
                const double ms = double(std::atoll(line.c_str() + 6) - start_) / 1e6;
                if (ms >= notBeforeMs) return ms;
            }
        }
        return std::nullopt;
    }

    // The times (ns) of the frames reported within the next `ms` milliseconds, after the wait.
    std::vector<std::int64_t> framesWithin(int ms) {
        std::vector<std::int64_t> frames;
        const std::int64_t deadline = nowNs() + std::int64_t(ms) * 1000000;
        for (std::int64_t left; (left = deadline - nowNs()) > 0;) {
            pollfd p{readFd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<std::int64_t>(1, left / 1000000))) <= 0) continue;
            char chunk[256];
            const ssize_t n = read(readFd_, chunk, sizeof chunk);
            if (n <= 0) break;
            pending_.append(chunk, static_cast<size_t>(n));
            std::size_t end;
            while ((end = pending_.find('\n')) != std::string::npos) {
                const std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.rfind("frame ", 0) == 0) frames.push_back(std::atoll(line.c_str() + 6));
            }
        }
        return frames;
    }

    bool waitForLine(const std::string& text, int timeoutMs) const {
        for (int waited = 0; waited < timeoutMs; waited += 100) {
            if (fileContains(log_, text)) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

  private:
    std::string log_;
    std::string pending_;
    pid_t pid_ = -1;
    int readFd_ = -1;
    std::int64_t start_ = 0;
};

struct Memory {
    double rssMiB = 0, privateMiB = 0, anonMiB = 0;
};

Memory memoryOf(pid_t pid) {
    const auto mem = smapsRollupKiB(pid);
    auto kib = [&mem](const char* key) { return mem.count(key) ? mem.at(key) : 0.0; };
    return {kib("Rss") / 1024, (kib("Private_Clean") + kib("Private_Dirty")) / 1024, kib("Anonymous") / 1024};
}

struct Idle {
    double cpuPercent = 0;
    double quietCpuPercent = 0;  // in the stretches with no frame painted
    double frames = 0;
    std::vector<Memory> memory;  // every 250 ms
};

// The CPU the program uses over `ms` milliseconds in which nothing is asked of it, in slices of
// 50 ms; a slice is quiet when no frame was painted in it or in the slice before (whose frame may
// still be flushing).
Idle idleStretch(Run& run, int ms) {
    run.framesWithin(0);  // what came before the idle stretch
    constexpr int sliceMs = 50;
    const std::int64_t t0 = nowNs();
    std::int64_t used = 0, quietUsed = 0, quietNs = 0;
    bool lastHadFrames = true;
    Idle idle;
    for (int elapsed = 0; elapsed < ms; elapsed += sliceMs) {
        if (elapsed % 250 == 0) idle.memory.push_back(memoryOf(run.pid()));
        const std::int64_t cpu0 = cpuNs(run.pid()), start = nowNs();
        const auto frames = run.framesWithin(sliceMs);
        const std::int64_t spent = cpuNs(run.pid()) - cpu0;
        used += spent;
        idle.frames += static_cast<double>(frames.size());
        if (frames.empty() && !lastHadFrames) {
            quietUsed += spent;
            quietNs += nowNs() - start;
        }
        lastHadFrames = !frames.empty();
    }
    idle.cpuPercent = 100.0 * double(used) / double(nowNs() - t0);
    idle.quietCpuPercent = quietNs > 0 ? 100.0 * double(quietUsed) / double(quietNs) : 0;
    return idle;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::optional<Sample> measure(const Options& o, bool client, int index) {
    const std::string log = o.logDir + (client ? "/client-" : "/bare-") + std::to_string(index) + ".log";
    Run run(o, client ? o.client : o.bare, log);
    Sample s;
    const double wait = client ? o.clientWaitMs : 0;
    const auto frame = run.frameAfter(wait, 30000);
    if (!frame) {
        std::cerr << (client ? "client" : "bare window") << ": no frame (see " << log << ")\n";
        return std::nullopt;
    }
    s.firstFrameMs = *frame - wait;
    if (client && !o.clientReady.empty() && !run.waitForLine(o.clientReady, 30000)) {
        std::cerr << "client: never printed \"" << o.clientReady << "\" (see " << log << ")\n";
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(o.settleMs));
    s.libraries = mappedLibraries(run.pid(), o.logDir + (client ? "/client" : "/bare") + "-libraries.txt");
    writeMemoryByMapping(run.pid(), o.logDir + (client ? "/client" : "/bare") + "-memory.txt");
    const Idle idle = idleStretch(run, o.idleMs);
    auto samples = [&idle](double Memory::*field) {
        std::vector<double> values;
        for (const Memory& m : idle.memory) values.push_back(m.*field);
        return values;
    };
    s.rssMiB = median(samples(&Memory::rssMiB));
    s.privateMiB = median(samples(&Memory::privateMiB));
    s.anonMiB = median(samples(&Memory::anonMiB));
    const auto rss = samples(&Memory::rssMiB);
    s.rssPeakMiB = rss.empty() ? 0 : *std::max_element(rss.begin(), rss.end());
    s.idleCpuPercent = idle.cpuPercent;
    s.quietCpuPercent = idle.quietCpuPercent;
    s.idleFrames = idle.frames;
    if (!o.unseen.empty()) {
        if (std::system(o.unseen.c_str()) != 0) {
            std::cerr << "the --unseen command failed: " << o.unseen << "\n";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(o.settleMs));
        const Idle unseen = idleStretch(run, o.idleMs);
        s.unseenCpuPercent = unseen.cpuPercent;
        s.unseenFrames = unseen.frames;
    }
    return s;
}

void usage() {
    std::cerr << "usage: bench_startup --bare <exe> --client <exe> --probe <libframe_probe.so>\n"
                 "         [--pairs N] [--client-ready TEXT] [--client-wait-ms MS] [--settle-ms MS]\n"
                 "         [--idle-ms MS] [--unseen COMMAND] [--log-dir DIR]\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--bare") o.bare = value;
        else if (key == "--client") o.client = value;
        else if (key == "--probe") o.probe = value;
        else if (key == "--pairs") o.pairs = std::atoi(value.c_str());
        else if (key == "--client-ready") o.clientReady = value;
        else if (key == "--client-wait-ms") o.clientWaitMs = std::atoi(value.c_str());
        else if (key == "--settle-ms") o.settleMs = std::atoi(value.c_str());
        else if (key == "--idle-ms") o.idleMs = std::atoi(value.c_str());
        else if (key == "--unseen") o.unseen = value;
        else if (key == "--log-dir") o.logDir = value;
        else {
            usage();
            return 2;
        }
    }
    if (o.bare.empty() || o.client.empty() || o.probe.empty()) {
        usage();
        return 2;
    }

    std::vector<Sample> bare, client;
    for (int pair = 0; pair < o.pairs; ++pair) {
        // Alternate which program goes first, so neither always meets a warmer cache.
        std::optional<Sample> b, c;
        if (pair % 2 == 0) {
            b = measure(o, false, pair);
            c = measure(o, true, pair);
        } else {
            c = measure(o, true, pair);
            b = measure(o, false, pair);
        }
        if (!b || !c) return 1;
        bare.push_back(*b);
        client.push_back(*c);
        std::printf("pair %d: first frame %.0f / %.0f ms, resident %.1f / %.1f MiB, anonymous %.1f / %.1f MiB, "
                    "libraries %d / %d, idle CPU %.2f / %.2f %% (between frames %.2f / %.2f %%, %.0f / %.0f frames)\n",
                    pair + 1, b->firstFrameMs, c->firstFrameMs, b->rssMiB, c->rssMiB, b->anonMiB, c->anonMiB,
                    b->libraries, c->libraries, b->idleCpuPercent, c->idleCpuPercent, b->quietCpuPercent,
                    c->quietCpuPercent, b->idleFrames, c->idleFrames);
        if (!o.unseen.empty())
            std::printf("        nothing moving: idle CPU %.2f / %.2f %%, %.0f / %.0f frames\n", b->unseenCpuPercent,
                        c->unseenCpuPercent, b->unseenFrames, c->unseenFrames);
        std::fflush(stdout);
    }

    struct Row {
        const char* name;
        double Sample::*field;
        const char* budget;
    };
    std::vector<Row> rows = {
        {"first frame (ms, wait excluded)", &Sample::firstFrameMs, "<= 1.5x"},
        {"resident memory (MiB)", &Sample::rssMiB, "<= 1.6x"},
        {"  at its peak (MiB)", &Sample::rssPeakMiB, ""},
        {"private memory (MiB)", &Sample::privateMiB, ""},
        {"private anonymous memory (MiB)", &Sample::anonMiB, ""},
        {"idle CPU (% of a core)", &Sample::idleCpuPercent, o.unseen.empty() ? "0" : ""},
        {"  of it between frames (%)", &Sample::quietCpuPercent, "0"},
        {"  frames painted while idle", &Sample::idleFrames, ""},
    };
    if (!o.unseen.empty()) {
        rows.push_back({"idle CPU, nothing moving (%)", &Sample::unseenCpuPercent, "0"});
        rows.push_back({"  frames painted", &Sample::unseenFrames, ""});
    }
    std::printf("\n%-34s %10s %10s %8s  %s\n", "median of paired runs", "bare", "client", "ratio", "budget");
    for (const Row& row : rows) {
        std::vector<double> b, c, r;
        for (std::size_t i = 0; i < bare.size(); ++i) {
            b.push_back(bare[i].*row.field);
            c.push_back(client[i].*row.field);
            if (bare[i].*row.field > 0) r.push_back(client[i].*row.field / (bare[i].*row.field));
        }
        std::printf("%-34s %10.2f %10.2f %7.2fx  %s\n", row.name, median(b), median(c), median(r), row.budget);
    }
    std::vector<double> lb, lc;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        lb.push_back(bare[i].libraries);
        lc.push_back(client[i].libraries);
    }
    std::printf("%-34s %10.0f %10.0f\n", "mapped libraries", median(lb), median(lc));
    return 0;
}
