#include "core/Big5.h"

#include <gtest/gtest.h>

TEST(Big5, EncodesBuiltInTextsByteForByte) {
    EXPECT_EQ(B5("日A").toHex(), "a4e941");
    EXPECT_EQ(B5("乓OMI   "), QByteArray("\xa5\xe3OMI   "));
    EXPECT_EQ(big5::decode(B5("下課回家嗎？")), QString::fromUtf8("下課回家嗎？"));
}

TEST(Big5, CharacterBig5LacksIsReportedNotSilentlyDropped) {
    bool ok = true;
    const QByteArray b = big5::encode(QString::fromUtf8("字首爲單碼"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(b.size(), 9);  // four characters of two bytes and one '?'
    EXPECT_TRUE(big5::encodable(QString::fromUtf8("字首為單碼")));
    EXPECT_FALSE(big5::encodable(QString::fromUtf8("字首爲單碼")));
}

TEST(Big5, InvalidBytesDecodeToVisibleReplacementMarks) {
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const QChar r = QChar::ReplacementCharacter;
    const Case cases[] = {
        {QByteArray("\xa4\xe9", 2), QString::fromUtf8("日")},
        {QByteArray("\xff", 1), QString(r)},                                // not a lead byte
        {QByteArray("\xa4", 1), QString(r)},                                // lead byte cut off at the end
        {QByteArray("\xa4\x30", 2), QString(r) + "0"},                       // bad trail byte stays visible
        {QByteArray("\x80" "A", 2), QString(r) + "A"},
        {QByteArray("\xa4\xe9\xff\xff" "B", 5), QString::fromUtf8("日") + r + r + "B"},
    };
    for (const auto& c : cases) {
        const QByteArray before = c.bytes;
        EXPECT_EQ(big5::decode(c.bytes), c.expected) << c.bytes.toHex().constData();
        EXPECT_EQ(c.bytes, before);
    }
}
