#pragma once

#include <string>

// Texts that come from web sites.

// The text of an HTML fragment as a reader sees it: character references decoded ("&#8211;",
// "&amp;"), tags dropped, runs of white space as one space.
std::string plainTextOf(const std::string& html);
