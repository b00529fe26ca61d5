#pragma once

#include <chrono>

// Time-outs of the services the module talks to, kept together.
namespace service_limits {

using std::chrono::milliseconds;

// The college's REST service.
inline constexpr milliseconds kServiceConnect{5000};
inline constexpr milliseconds kServiceReceive{3000};

// The sibling organisation's media catalogue.
inline constexpr milliseconds kCatalogueConnect{300000};
inline constexpr milliseconds kCatalogueReceive{300000};

// The blog sites: post lists and media items.
inline constexpr milliseconds kBlogListConnect{30000};
inline constexpr milliseconds kBlogListReceive{30000};
inline constexpr milliseconds kBlogMediaConnect{300000};
inline constexpr milliseconds kBlogMediaReceive{300000};

}  // namespace service_limits
