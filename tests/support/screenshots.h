#pragma once

#include <QString>

#include <string>

namespace testing_support {

// Where a test writes a screenshot for a reviewer: in the folder named by COLLEGE_SCREENSHOT_DIR
// (made when missing), else in the current folder (the test's build folder under CTest).
QString screenshotPath(const QString& name);

// A small drawn picture (a frame with a circle) as a "data:" address, for content that shows one.
std::string drawnPictureAddress();

}  // namespace testing_support
