// A test program whose cases fail, crash or hang when asked to (RUN_CASES_PROBE="fail,crash,hang"),
// or fail when another case ran before them in the process ("alone"), and which fails at its exit,
// after its last case, as a leak check does ("exit"), or only prints there what the leak check
// prints of the suppressions it used ("notes"), for the test of the runner that CTest runs every
// program through.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
bool asked(const char* what) {
    const char* probe = std::getenv("RUN_CASES_PROBE");
    return probe && std::string(probe).find(what) != std::string::npos;
}

int endedBefore = 0;  // cases this process ran to their end
class CountEnded : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ++endedBefore; }
};
const bool counting = (::testing::UnitTest::GetInstance()->listeners().Append(new CountEnded), true);

// What the address sanitizer does when its leak check at exit finds a leak: a report, status 1.
void failAtExit() {
    std::fflush(stdout);
    std::fputs("==1==ERROR: LeakSanitizer: detected memory leaks\n", stderr);
    std::_Exit(1);
}
const bool failingAtExit = asked("exit") && std::atexit(&failAtExit) == 0;
void noteAtExit() {
    std::fflush(stdout);
    std::fputs("-----------------------------------------------------\nSuppressions used:\n"
               "  count      bytes template\n    338      29356 libQt6Pdf.so\n", stderr);
}
const bool notingAtExit = asked("notes") && std::atexit(&noteAtExit) == 0;
}  // namespace

TEST(Probe, Passes) {
    EXPECT_EQ(2, 1 + 1);
}

TEST(Probe, FailsWhenAsked) {
    EXPECT_FALSE(asked("fail")) << "the failure that was asked for";
}

TEST(Probe, CrashesWhenAsked) {
    if (asked("crash")) std::raise(SIGSEGV);
}

TEST(Probe, HangsWhenAsked) {
    while (asked("hang")) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(Probe, RunsAfterTheOthers) {
    SUCCEED();
}

TEST(Probe, RunsInAProcessOfItsOwn) {
    if (asked("alone")) {
        EXPECT_EQ(endedBefore, 0) << "another case ran before it in this process";
    }
}
