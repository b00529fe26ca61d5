#pragma once

#include <string>

// Texts and addresses that come from web sites.

// The text of an HTML fragment as a reader sees it: character references decoded ("&#8211;",
// "&amp;"), tags dropped, runs of white space as one space.
std::string plainTextOf(const std::string& html);

// Whether an address from a reply may be opened or loaded: absolute http or https with a host.
bool isWebAddress(const std::string& address);
