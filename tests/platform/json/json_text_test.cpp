// The one JSON reader: what it makes of text (the same value as the library's own ordered parse),
// where it stops nesting, and that it stays linear in the number of keys.
#include "shared/json/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::json::Json;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Objects nested `depth` deep: {"k":{"k":...{}...}}.
std::string nestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 1; i < depth; ++i) text += R"({"k":)";
    text += "{}";
    text += std::string(depth - 1, '}');
    return text;
}

// Whatever is accepted reads as the library's ordered parse reads it: same values, same key
// order, integers apart from reals, a repeated key's last value in the place of its first.
TEST(JsonText, ReadsWhatTheOrderedParseReadsKeyOrderAndRepeatedKeysIncluded) {
    std::string manyKeysRepeated = "{";
    for (int i = 0; i < 40; ++i)
        manyKeysRepeated += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    manyKeysRepeated += R"("k3":"again","k39":[1],"k0":{"x":1}})";
    const std::vector<std::string> texts = {
        R"({"z":1,"a":2,"m":{"y":[1,2.0,-3,18446744073709551615,1e400000000]}})",
        R"({"z":1,"a":2,"m":{"y":[1,2.0,-3,18446744073709551615]}})",
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1},"b":null,"a":[true,false]})",
        manyKeysRepeated,
        R"(["\u56de\u590d", "回复", "", {}, [], null, 0, -0, 0.5, 9223372036854775807, -9223372036854775808])",
        R"("just a text")",
        "  42  ",
        nested(256),
        nestedObjects(256),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const Json expected = Json::parse(text, nullptr, false);
        const std::optional<Json> read = platform::json::parse(text);
        if (expected.is_discarded()) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->dump(), expected.dump());
        EXPECT_EQ(*read, expected);
    }
    const Json repeated = *platform::json::parse(manyKeysRepeated);
    EXPECT_EQ(repeated.size(), 40u);
    EXPECT_EQ(repeated.begin().key(), "k0");
    EXPECT_EQ(repeated["k0"], Json({{"x", 1}}));
    EXPECT_EQ(repeated["k3"], "again");
    EXPECT_TRUE(repeated["k1"].is_number_unsigned() || repeated["k1"].is_number_integer());
}

// Nesting is refused past the limit while reading, before anything recurses over the value.
TEST(JsonText, RefusesNestingDeeperThanTheLimit) {
    const std::vector<std::string> tooDeep = {
        nested(257),
        nestedObjects(257),
        nested(100'000),                             // a 200 KB reply
        R"({"a":)" + nested(60'000) + R"(,"b":1})",  // a key after a deep value
        R"({"user":{"data":)" + nestedObjects(300) + "}}",
        std::string(1'000'000, '['),  // never closed
    };
    for (const std::string& text : tooDeep) {
        SCOPED_TRACE(text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(platform::json::parse(text, &error).has_value());
        EXPECT_NE(error.find("nested deeper than 256"), std::string::npos) << error;
        EXPECT_THROW(platform::json::parseOrThrow(text), platform::json::ParseError);
    }
}

TEST(JsonText, BrokenTextIsRefusedWithoutQuotingIt) {
    for (const std::string text :
         {R"({"password":"hunter2")", R"({"password":"hunter2"} x)", "", "[1,]", R"({"a" 1})", "\"\xff\""}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(platform::json::parse(text, &error).has_value());
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
        try {
            platform::json::parseOrThrow(text);
            ADD_FAILURE() << "accepted";
        } catch (const platform::json::ParseError& e) {
            EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        }
    }
}

// 80 000 keys in one object (found by hash, not by comparing), all kept in order.
TEST(JsonText, ManyKeysAreReadInOrder) {
    std::string text = "{";
    for (int i = 0; i < 80'000; ++i) {
        if (i) text += ',';
        text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
    }
    text += "}";
    const Json read = platform::json::parseOrThrow(text);
    ASSERT_EQ(read.size(), 80'000u);
    int expected = 0;
    for (const auto& [key, value] : read.items()) {
        ASSERT_EQ(key, "key" + std::to_string(expected));
        ASSERT_EQ(value, expected);
        ++expected;
    }
}

}  // namespace
