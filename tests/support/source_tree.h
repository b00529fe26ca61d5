#pragma once

#include <QString>
#include <string>

namespace testing_support {

// A file of the checkout (fixtures, assets, shipped data) by its path from the checkout's root.
// The root is compiled into one unit only, so a checkout in another folder shares the compiler
// cache for every other unit.
QString sourcePath(const QString& relative);
std::string sourcePathString(const std::string& relative);

}  // namespace testing_support
