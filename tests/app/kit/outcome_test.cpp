// The reading rule of the page kit: which kind of failure a call's Result, its body's "code" and
// its record give, and the page's table of texts.

#include "common/kit/outcome.h"
#include "models/home/notices.h"

#include "console_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Json = nlohmann::ordered_json;
using kit::Failure;

struct ReadCase {
    const char* name;
    Result result;
    kit::Code code;
    std::optional<Failure> failure;  // none: the record was read
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

Result ok(const char* body) {
    return Result::ok(200, Json::parse(body));
}

class OutcomeRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OutcomeRead, GivesTheRecordOrTheKindOfFailure) {
    const ReadCase& c = GetParam();
    testing_support::ConsoleLines console;
    const auto outcome = kit::Outcome<notices::NoticeList>::read(c.result, c.code);
    EXPECT_EQ(static_cast<bool>(outcome), !c.failure);
    if (c.failure) {
        EXPECT_EQ(outcome.failure(), *c.failure);
        EXPECT_TRUE(outcome.failed(*c.failure));
    }
    EXPECT_EQ(outcome.result().code, c.result.code) << "the Result stays at hand";
    // Only a body that cannot be read is worth a line of its own; the others were printed by the call.
    EXPECT_EQ(console.texts().size(), c.failure == Failure::unreadable ? 1 : 0);
}

const char* kNotices = R"({"code":200,"data":{"news_list":{"data":[{"id":7,"title":"开学"}]}}})";

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutcomeRead,
    ::testing::Values(
        ReadCase{"Read", ok(kNotices), kit::Code::unchecked, std::nullopt},
        ReadCase{"ReadWithCode200", ok(kNotices), kit::Code::must200, std::nullopt},
        ReadCase{"NoReply", Result::failed(FailureKind::noReply, 500, "connection refused"),
                 kit::Code::unchecked, Failure::noReply},
        ReadCase{"Refused", Result::failed(FailureKind::refused, 500, "status 404"), kit::Code::must200,
                 Failure::refused},
        ReadCase{"NotAnObject", Result::failed(FailureKind::notAnObject, 200, "服务器返回错误码"),
                 kit::Code::unchecked, Failure::notAnObject},
        // A failed Result of an older source without a kind counts as refused.
        ReadCase{"FailedWithoutKind", Result{false, 204, nullptr, nullptr, std::nullopt},
                 kit::Code::unchecked, Failure::refused},
        ReadCase{"WrongTypeDeepInside", ok(R"({"data":{"news_list":{"data":[{"id":"seven"}]}}})"),
                 kit::Code::unchecked, Failure::unreadable},
        ReadCase{"Code401", ok(R"({"code":401,"data":{}})"), kit::Code::must200, Failure::code},
        ReadCase{"CodeAsText", ok(R"({"code":"200","data":{}})"), kit::Code::must200, Failure::code},
        ReadCase{"NoCode", ok(R"({"data":{}})"), kit::Code::must200, Failure::code},
        // The code is tested before the body is read: a refusal with a body of another shape.
        ReadCase{"CodeBeforeRecord", ok(R"({"code":401,"data":"denied"})"), kit::Code::must200,
                 Failure::code},
        ReadCase{"CodeNotAskedFor", ok(R"({"code":401,"data":{}})"), kit::Code::unchecked, std::nullopt},
        // The lenient rule takes a body without "code" as done; any "code" but the number 200 refuses.
        ReadCase{"LenientNoCode", ok(R"({"data":{}})"), kit::Code::absentOr200, std::nullopt},
        ReadCase{"LenientCode200", ok(kNotices), kit::Code::absentOr200, std::nullopt},
        ReadCase{"LenientCode401", ok(R"({"code":401,"data":{}})"), kit::Code::absentOr200, Failure::code},
        ReadCase{"LenientCodeAsText", ok(R"({"code":"200","data":{}})"), kit::Code::absentOr200,
                 Failure::code},
        ReadCase{"LenientCodeNull", ok(R"({"code":null,"data":{}})"), kit::Code::absentOr200, Failure::code},
        ReadCase{"LenientFailedCall", Result::failed(FailureKind::noReply, 500, "connection refused"),
                 kit::Code::absentOr200, Failure::noReply}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Outcome, APlainJsonBodyIsHandedOverAsItCame) {
    const auto outcome =
        kit::Outcome<kit::Body>::read(ok(R"({"history":[1,2],"code":200})"), kit::Code::must200);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, Json::parse(R"({"history":[1,2],"code":200})"));
}

TEST(Outcome, AReadRecordKeepsItsValues) {
    const auto outcome = kit::Outcome<notices::NoticeList>::read(ok(kNotices));
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->notices().size(), 1u);
    EXPECT_EQ(outcome->notices()[0]->id, 7);
    EXPECT_EQ(outcome->notices()[0]->title, "开学");
}

TEST(FailureTexts, EachKindHasItsTextAndAnEmptyOneShowsNothing) {
    constexpr kit::FailureTexts texts{.noReply = "a", .refused = "b", .notAnObject = "c", .code = "e"};
    EXPECT_EQ(texts[Failure::noReply], "a");
    EXPECT_EQ(texts[Failure::refused], "b");
    EXPECT_EQ(texts[Failure::notAnObject], "c");
    EXPECT_EQ(texts[Failure::unreadable], "");
    EXPECT_EQ(texts[Failure::code], "e");
}

TEST(FailureTexts, WithChangesOneKindOnly) {
    constexpr kit::FailureTexts texts{.noReply = "a", .refused = "b", .notAnObject = "c", .unreadable = "d"};
    constexpr Failure kinds[] = {Failure::noReply, Failure::refused, Failure::notAnObject, Failure::unreadable,
                                 Failure::code};
    for (const Failure kind : kinds) {
        const kit::FailureTexts changed = texts.with(kind, "x");
        for (const Failure other : kinds)
            EXPECT_EQ(changed[other], other == kind ? "x" : texts[other]) << static_cast<int>(kind);
    }
}

}  // namespace
