#pragma once

namespace host {

class QtWindowSystem;

// A tool for looking at the running program: with COLLEGE_SCREENSHOT=<file.png> set, the main window
// is saved to that file COLLEGE_SCREENSHOT_AFTER_MS milliseconds (default 4000) after start and
// then closed the way a user closes it.
void scheduleScreenshotFromEnvironment(const QtWindowSystem& windows);

}  // namespace host
