// The addresses a student may type into the link dialog: what the content text holds, bare hosts
// taken as https, and nothing else.

#include "platform/richtext/content_text.h"
#include "shared/richtext/addresses.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using platform::richtext::contentFromDelta;
using platform::richtext::linkAddressFromTyped;

namespace {

// Whatever the dialog takes, the conversion writes; whatever it refuses, the conversion would refuse
// as typed.
TEST(LinkAddressFromTyped, TakesWhatCanBeSavedAndNothingElse) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://x.org", "https://x.org"},
        {"HTTP://X.org/a", "HTTP://X.org/a"},
        {"mailto:office@example.org", "mailto:office@example.org"},
        {"  https://x.org\t", "https://x.org"},
        {"", ""},
        {"   ", ""},
        {"www.x.org", "https://www.x.org"},
        {"x.org", "https://x.org"},
        {"example.org:8080/a?b#c", "https://example.org:8080/a?b#c"},
        {"www.x.org/a b", "https://www.x.org/a b"},
        {"例子.中国/页", "https://例子.中国/页"},
        {"192.168.1.10/notes", "https://192.168.1.10/notes"},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://x.org", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"a@b.org", std::nullopt},
        {"notes", std::nullopt},
        {"localhost:8080", std::nullopt},
        {"//x.org", std::nullopt},
        {"x..org", std::nullopt},
        {"-x.org", std::nullopt},
        {"www.", std::nullopt},
        {".org", std::nullopt},
        {"x.org:", std::nullopt},
        {"x.org:80a", std::nullopt},
        {"x.org?", "https://x.org?"},
    };
    const auto saves = [](const std::string& address) {
        const nlohmann::json delta = {{{"insert", "a"}, {"attributes", {{"link", address}}}},
                                      {{"insert", "\n"}}};
        return contentFromDelta(delta.dump()).ok();
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        const std::optional<std::string> address = linkAddressFromTyped(typed);
        EXPECT_EQ(address, expected);
        // Whatever is taken is saved; whatever is refused could never be saved as typed.
        if (address && !address->empty()) EXPECT_TRUE(saves(*address));
        if (!address) EXPECT_FALSE(saves(typed));
    }
}

}  // namespace
