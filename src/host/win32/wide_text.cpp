/*
 * Converts UTF-8 to UTF-16 in two passes: the first measures, the second writes.
 */
#include "host/win32/wide_text.h"

#include <windows.h>

namespace host {

std::wstring widen(const std::string& text) {
    // Handled apart because MultiByteToWideChar treats a length of 0 as an error.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace host
