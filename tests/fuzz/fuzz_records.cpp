// Every root record of the service, catalogue and blog replies read from arbitrary text: reading
// never crashes and fails only with JsonTypeError, and a record that was read is stable on its
// way back, written out, put into text, read again and written again.

#include "fuzz_records.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    fuzz_records::readAccountAndNotices(*reply);
    fuzz_records::readCourses(*reply);
    fuzz_records::readCatalogueAndBlogs(*reply);
    fuzz_records::readReportsAndForum(*reply);
    fuzz_records::readMeritRecord(*reply);
    return 0;
}
