/*
 * Turns the process's UTF-16 command line into UTF-8 strings. Each argument is walked unit by
 * unit, surrogate pairs are joined into one code point, and append writes that code point as one
 * to four bytes. One lone surrogate discards the whole string, not just the bad unit.
 */
#include "host/arguments.h"

namespace host {

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string to_utf8(const std::u16string* input) {
    if (!input) return {};
    std::string out;
    // Three bytes per unit is the upper bound: a single unit needs at most three, and a pair needs
    // four for its two units.
    out.reserve(input->size() * 3);
    for (std::size_t i = 0; i < input->size(); ++i) {
        const char16_t c = (*input)[i];
        if (isHighSurrogate(c)) {
            if (i + 1 >= input->size() || !isLowSurrogate((*input)[i + 1])) return {};
            const char16_t low = (*input)[++i];
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which append
            // writes as F0 9F 98 80.
            append(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (low - 0xDC00));
        } else if (isLowSurrogate(c)) {
            return {};
        } else {
            append(out, c);
        }
    }
    return out;
}

std::vector<std::string> entry_arguments(Process& process) {
    const auto commandLine = process.commandLine();
    std::vector<std::string> arguments;
    if (!commandLine) return arguments;
    // Starting at 1 also makes an empty command line give an empty result.
    for (std::size_t i = 1; i < commandLine->size(); ++i) arguments.push_back(to_utf8(&(*commandLine)[i]));
    return arguments;
}

}  // namespace host
