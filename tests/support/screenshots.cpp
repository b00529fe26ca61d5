#include "screenshots.h"

#include <QDir>

namespace testing_support {

QString screenshotPath(const QString& name) {
    const QString dir = qEnvironmentVariableIsEmpty("COLLEGE_SCREENSHOT_DIR")
                            ? QDir::currentPath()
                            : QDir(qEnvironmentVariable("COLLEGE_SCREENSHOT_DIR")).absolutePath();
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

}  // namespace testing_support
