// Picture data from "data:" addresses, and the limit above which nothing is decoded.
#include "platform/html/image_data.h"

#include "pictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

using html_tests::png;
using platform::html::dataAddressBytes;
using platform::html::decodePicture;
using platform::html::kMaxImageBytes;

// An empty optional means the address is refused, which the comparison keeps apart from an address
// that was read and held zero bytes.
struct DataCase {
    const char* name;
    QString address;
    std::optional<QByteArray> bytes;
};

class DataAddresses : public testing::TestWithParam<DataCase> {};

TEST_P(DataAddresses, ReadsTheBytesOrNothing) {
    EXPECT_EQ(dataAddressBytes(GetParam().address), GetParam().bytes);
}

// The length 4 is given because the expected bytes begin with a zero: taken as a plain C string,
// the literal would end at once. AAEC stands for 00 01 02 and /w== for ff, so the row covers both
// a zero and a high byte.
INSTANTIATE_TEST_SUITE_P(
    Table, DataAddresses,
    testing::Values(DataCase{"Base64", "data:image/png;base64,AAEC/w==", QByteArray("\x00\x01\x02\xff", 4)},
                    DataCase{"Base64WithLineBreaks", "data:image/png;base64,AAEC\r\n/w==", QByteArray("\x00\x01\x02\xff", 4)},
                    DataCase{"UpperCaseScheme", "DATA:image/gif;BASE64,R0lG", QByteArray("GIF")},
                    DataCase{"PercentEncoded", "data:text/plain,a%20b", QByteArray("a b")},
                    DataCase{"BadBase64", "data:image/png;base64,@@@@", std::nullopt},
                    DataCase{"NoComma", "data:image/png;base64", std::nullopt},
                    DataCase{"NotData", "https://example.org/a.png", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLimit, DataOverTheLimitIsNeverDecoded) {
    // The limit counts decoded bytes, not characters of the address: Base64 turns three bytes into
    // four characters, so even the address that passes is longer than the limit.
    const QByteArray atLimit(kMaxImageBytes, 'a');
    const QByteArray over(kMaxImageBytes + 1, 'a');
    const auto address = [](const QByteArray& b) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(b.toBase64());
    };
    // A refusal becomes a size of zero here, so it fails the comparison instead of throwing.
    EXPECT_EQ(dataAddressBytes(address(atLimit)).value_or(QByteArray()).size(), kMaxImageBytes);
    EXPECT_EQ(dataAddressBytes(address(over)), std::nullopt);

    const QByteArray picture = png(8, 4);
    EXPECT_EQ(decodePicture(picture).size(), QSize(8, 4));
    // A real picture padded past the limit (trailing bytes are ignored by the decoder otherwise).
    EXPECT_TRUE(decodePicture(picture + QByteArray(kMaxImageBytes, '\0')).isNull());
    EXPECT_TRUE(decodePicture("not a picture").isNull());
}

}  // namespace
