#pragma once

#include <cstdint>
#include <string>

// The time of day a list shows after "上次更新:": the local hour in two digits, ":", and the minute
// without a leading zero ("09:5" at five past nine).
std::string updateTimeText(std::int64_t epochMs);
// The same for now, by the module's clock.
std::string updateTimeNow();
