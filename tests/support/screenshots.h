#pragma once

#include <QString>

namespace testing_support {

// Where a test writes a screenshot for a reviewer: in the folder named by COLLEGE_SCREENSHOT_DIR
// (made when missing), else in the current folder (the test's build folder under CTest).
QString screenshotPath(const QString& name);

}  // namespace testing_support
