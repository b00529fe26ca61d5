#pragma once

// The one rule for web addresses from replies, web pages, settings and edited documents: absolute
// http or https with a host. Callers add their own conditions (the handout downloads take https
// only). Shared by the module and the renderer (the rich-text editor's picture sources).

#include <string>

// How an address is read before it is judged.
enum class AddressReading {
    // As written: every character must be one an address may hold. Raw characters outside ASCII
    // (Chinese file names) count as such: the network layer encodes them.
    strict,
    // Strict, once the blanks around it are dropped.
    trimmed,
    // As a browser reads a link in a page: blanks and other characters inside it are encoded.
    tolerant,
};

// "http" or "https" when `address` is a web address, "" when it is not.
std::string webScheme(const std::string& address, AddressReading reading);

inline bool isWebAddress(const std::string& address, AddressReading reading) {
    return !webScheme(address, reading).empty();
}
