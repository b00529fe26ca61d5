#pragma once

// What the reply editor and the report editor say alike.

#include <string_view>

namespace editor {

// The document holds what its content text cannot (a picture whose address is no web address,
// a format without written form): nothing is sent and the page stays as it is, with what was
// written.
inline constexpr std::string_view kNotSaved = "内容中有无法保存的格式或地址，请修改后再提交";

}  // namespace editor
