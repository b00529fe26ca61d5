#pragma once

#include "framework/component.h"

#include <map>
#include <string>
#include <vector>

namespace demo {

// What the demo views saw the last time they were built, and their dispatch functions.
struct Views {
    std::string page;
    int itemCount = -1;
    std::vector<std::string> rows;
    std::map<std::string, int> badges;  // badge name to count
    fw::Dispatch pageDispatch;
    std::map<std::string, fw::Dispatch> badgeDispatch;
    std::map<std::string, fw::Dispatch> rowDispatch;
};

Views& views();

}  // namespace demo
