// Route arguments read by type: what reads as a value and what as none, and a JSON reply made into
// the argument map of the page opened next.

#include "common/kit/route_args.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Reads one fixed argument map through kit::argument, which gives an optional, and
// kit::argumentOr, which gives a fallback instead. The entries cover the kinds a ui::Value can
// hold and the borders of int, and the tests show that no kind is converted into another. The last
// tests build such a map from JSON with kit::argumentsOf and read it back with the same functions.
const ui::Args kArgs{
    {"id", 42},
    {"big", std::int64_t{std::numeric_limits<int>::max()} + 1},
    {"small", std::int64_t{std::numeric_limits<int>::min()} - 1},
    {"edge", std::int64_t{std::numeric_limits<int>::min()}},
    {"word", "冬季"},
    {"flag", true},
    {"real", 1.5},
    {"nothing", ui::Value()},
    {"media", ui::ValueMap{{"mediaId", 7}, {"attr", "https://m.example/1.mp4"}}},
};

struct IntCase {
    const char* key;
    std::optional<int> value;
};

// GoogleTest finds this by argument type and prints the key for a failing case instead of the raw
// bytes of the struct.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.key;
}

class IntArgument : public ::testing::TestWithParam<IntCase> {};

// A number outside int is none rather than wrapped: "big" is 2147483648, one above the largest
// int, and "small" is one below the lowest, while "edge" is the lowest itself and still reads.
TEST_P(IntArgument, IsAWholeNumberThatFitsOrNone) {
    EXPECT_EQ(kit::argument<int>(kArgs, GetParam().key), GetParam().value);
    // No case expects -9, so getting it can only mean the fallback was used.
    EXPECT_EQ(kit::argumentOr<int>(kArgs, GetParam().key, -9), GetParam().value.value_or(-9));
}

// The keys double as test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, IntArgument,
                         ::testing::Values(IntCase{"id", 42}, IntCase{"edge", std::numeric_limits<int>::min()},
                                           IntCase{"absent", std::nullopt}, IntCase{"nothing", std::nullopt},
                                           IntCase{"word", std::nullopt}, IntCase{"flag", std::nullopt},
                                           IntCase{"real", std::nullopt}, IntCase{"big", std::nullopt},
                                           IntCase{"small", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(RouteArgument, EveryOtherTypeIsTheValueOfThatKindOrNone) {
    // The same entry that is none as an int reads in full at 64 bits.
    EXPECT_EQ(kit::argument<std::int64_t>(kArgs, "big"), std::int64_t{std::numeric_limits<int>::max()} + 1);
    EXPECT_EQ(kit::argument<std::string>(kArgs, "word"), "冬季");
    EXPECT_EQ(kit::argument<std::string>(kArgs, "id"), std::nullopt) << "a number is not a text";
    EXPECT_EQ(kit::argument<std::string>(kArgs, "nothing"), std::nullopt);
    EXPECT_EQ(kit::argument<bool>(kArgs, "flag"), true);
    EXPECT_EQ(kit::argument<double>(kArgs, "id"), std::nullopt) << "a whole number is not a real";
    EXPECT_EQ(kit::argumentOr<std::string>(kArgs, "absent", "fallback"), "fallback");
}

TEST(RouteArgument, AMapArgumentIsReadTheSameWay) {
    const std::optional<ui::ValueMap> media = kit::argument<ui::ValueMap>(kArgs, "media");
    ASSERT_TRUE(media);
    // The 7 was put in as a plain int and still reads at 64 bits, so width matters only when the
    // value does not fit.
    EXPECT_EQ(kit::argument<std::int64_t>(*media, "mediaId"), 7);
    EXPECT_EQ(kit::argumentOr<std::string>(*media, "attr", ""), "https://m.example/1.mp4");
    EXPECT_EQ(kit::argument<ui::ValueMap>(kArgs, "word"), std::nullopt);
}

TEST(ArgumentsOf, AReplyBecomesTheMapOfItsValues) {
    const Json reply = Json::parse(R"({"code":200,"message":"注册成功","rate":0.5,"ok":true,"none":null,
        "user":{"account":"2024001","ids":[1,"two"]}})");
    const ui::Args args = kit::argumentsOf(reply);
    EXPECT_EQ(args.at("code"), ui::Value(200));
    EXPECT_EQ(args.at("message"), ui::Value("注册成功"));
    EXPECT_EQ(args.at("rate"), ui::Value(0.5));
    EXPECT_EQ(args.at("ok"), ui::Value(true));
    // A JSON null keeps its key with a null value; at() would throw if the key had been dropped.
    EXPECT_TRUE(args.at("none").isNull());
    const ui::ValueMap user = kit::argumentOr<ui::ValueMap>(args, "user", {});
    EXPECT_EQ(kit::argument<std::string>(user, "account"), "2024001");
    EXPECT_EQ(user.at("ids"), ui::Value(ui::ValueList{ui::Value(1), ui::Value("two")}));
}

// An array or a null as the whole reply does not throw; the page simply finds every argument
// absent.
TEST(ArgumentsOf, AValueThatIsNoObjectGivesAnEmptyMap) {
    EXPECT_TRUE(kit::argumentsOf(Json::array({1, 2})).empty());
    EXPECT_TRUE(kit::argumentsOf(Json()).empty());
}

}  // namespace
