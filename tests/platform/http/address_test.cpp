/*
 * Checks how request addresses and form bodies are put together and encoded, and how origins and
 * content types are recognised. The address table runs a base and a path through resolveAddress
 * and compares the encoded result, since that is the form a server receives. Form bodies are built
 * from an ordered JSON object, so the order of the fields is part of the expected text. The tests
 * call free functions and share no state, so their order does not matter.
 */
#include "platform/http/http_client.h"

#include <gtest/gtest.h>

namespace http = platform::http;

namespace {

struct AddressCase {
    const char* name;
    QString base;
    QString path;
    QByteArray expected;  // the address as it goes on the wire
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of the case type; without it a failing case would be printed as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class ResolveAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ResolveAddress, JoinsAsTextAndEncodesWhatCannotStand) {
    const AddressCase& c = GetParam();
    const QUrl url = http::resolveAddress(c.base, c.path);
    ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
    EXPECT_EQ(url.toEncoded().toStdString(), c.expected.toStdString());
}

// A percent sign is kept only where two hex digits follow it: %26 stays as it is, while the one in
// 100%& and the one in %zz become %25.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveAddress,
    ::testing::Values(
        AddressCase{"PathAppendedToBase", "https://college.example/api", "/auth/classroom",
                    "https://college.example/api/auth/classroom"},
        AddressCase{"BaseWithoutSlashIsNotCorrected", "https://college.example/api/belrosa/",
                    "v2/newcategory?scope=all",
                    "https://college.example/api/belrosa/v2/newcategory?scope=all"},
        AddressCase{"WholeHttpsAddressIgnoresBase", "https://college.example/api",
                    "https://site.example/api/auth/merit_rule", "https://site.example/api/auth/merit_rule"},
        AddressCase{"WholeHttpAddressIgnoresBase", "https://college.example/api", "http://127.0.0.1:9/x",
                    "http://127.0.0.1:9/x"},
        AddressCase{"ChineseInUtf8", "https://c.example/api", "/v2/newcategorysearch/念佛",
                    "https://c.example/api/v2/newcategorysearch/%E5%BF%B5%E4%BD%9B"},
        AddressCase{"BlankEncoded", "https://c.example", "/a b?q=x y", "https://c.example/a%20b?q=x%20y"},
        AddressCase{"ExistingEscapesKept", "https://c.example", "/s?search=%26%3D%23%2B%25%E4%B8%AD",
                    "https://c.example/s?search=%26%3D%23%2B%25%E4%B8%AD"},
        AddressCase{"LoneKeptPercentIsEncoded", "https://c.example", "/s?q=100%&r=%zz",
                    "https://c.example/s?q=100%25&r=%25zz"},
        AddressCase{"QuotesAndBracesEncoded", "https://c.example", "/a\"<b>{c}|d",
                    "https://c.example/a%22%3Cb%3E%7Bc%7D%7Cd"},
        AddressCase{"CharacterOutsideBasicPlane", "https://c.example", "/😀",
                    "https://c.example/%F0%9F%98%80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeComponent, EncodesEverythingButUnreserved) {
    // The slash and the question mark are encoded here, although an address keeps them, because a
    // component must not add structure to the address it is put into.
    EXPECT_EQ(http::encodeComponent(QStringLiteral("中文 a&=#+%/?-._~Z9")).toStdString(),
              "%E4%B8%AD%E6%96%87%20a%26%3D%23%2B%25%2F%3F-._~Z9");
    EXPECT_EQ(http::encodeComponent(QString()).toStdString(), "");
}

TEST(EncodeForm, EncodesKeysAndValuesInOrder) {
    // ordered_json keeps the fields as written, where the plain json type would sort them by key.
    // The number becomes its digits, and null gives the same empty value as an empty string.
    const nlohmann::ordered_json fields = {
        {"name", "张 三"}, {"password", "p&ss=w+rd%"}, {"level", 3}, {"volunteer", ""}, {"note", nullptr}};
    EXPECT_EQ(http::encodeForm(fields).toStdString(),
              "name=%E5%BC%A0%20%E4%B8%89&password=p%26ss%3Dw%2Brd%25&level=3&volunteer=&note=");
}

TEST(EncodeForm, EmptyObjectIsEmptyBody) {
    EXPECT_TRUE(http::encodeForm(nlohmann::ordered_json::object()).isEmpty());
}

TEST(OriginOf, DefaultPortsAndCase) {
    // 443 is the default port of https, so writing it out does not change the origin, and neither
    // does the letter case of the host.
    EXPECT_EQ(http::originOf(QUrl("https://College.example/api")),
              http::originOf(QUrl("https://college.example:443/x")));
    EXPECT_NE(http::originOf(QUrl("https://college.example/")),
              http::originOf(QUrl("http://college.example/")));
    EXPECT_NE(http::originOf(QUrl("http://127.0.0.1:8765/")), http::originOf(QUrl("http://127.0.0.1:8766/")));
}

TEST(JsonContentType, RecognisesJsonTypes) {
    EXPECT_TRUE(http::isJsonContentType("application/json"));
    EXPECT_TRUE(http::isJsonContentType("Application/JSON; charset=utf-8"));
    EXPECT_TRUE(http::isJsonContentType("application/problem+json"));
    EXPECT_FALSE(http::isJsonContentType("text/html; charset=utf-8"));
    EXPECT_FALSE(http::isJsonContentType(""));
}

}  // namespace
