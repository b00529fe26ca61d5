// Test entry point: one QApplication on the offscreen platform unless a display is asked for,
// so that test discovery and CI runs work on machines without a display.
#include <gmock/gmock.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#ifdef COLLEGE_LSAN_SUPPRESSIONS
// The sanitizers read these before main, however the test is started (CTest or by hand).
extern "C" const char* __lsan_default_options() {
    return "suppressions=" COLLEGE_LSAN_SUPPRESSIONS;
}
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}
// Weak: a test program that needs options of its own defines this again, with these among them.
extern "C" __attribute__((weak)) const char* __asan_default_options() {
    return COLLEGE_ASAN_OPTIONS;
}
// Libraries stay loaded to the end in sanitized tests: blocks that an unloaded library's globals
// held (the OpenGL driver's) would otherwise be reported as leaks that no stack can name.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
