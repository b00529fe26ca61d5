/*
 * Puts the compiled-in checkout root before a relative path, without checking that the file
 * exists.
 */
#include "source_tree.h"

namespace testing_support {

QString sourcePath(const QString& relative) {
    return QStringLiteral(COLLEGE_SOURCE_DIR "/") + relative;
}

std::string sourcePathString(const std::string& relative) {
    return std::string(COLLEGE_SOURCE_DIR "/") + relative;
}

}  // namespace testing_support
