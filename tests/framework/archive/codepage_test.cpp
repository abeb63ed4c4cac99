#include "framework/core/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fw::DecodeAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x41], u'A');
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xA0], QChar(0x00A0));
    EXPECT_EQ(text[0xFF], QChar(0x00FF));
    // The bytes the code page leaves undefined keep their value as a character, as Windows converts them.
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[b], QChar(b)) << b;
    bool lossy = true;
    EXPECT_EQ(fw::EncodeAnsi(text, &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
    bool lossy = false;
    // U+0100, a character outside the BMP (one '?' for its two units), U+0080 (not the euro's byte).
    EXPECT_EQ(fw::EncodeAnsi(QString::fromUtf16(u"a\u0100b\U0001F600c\u0080\u2122"), &lossy), QByteArray("a?b?c?\x99"));
    EXPECT_TRUE(lossy);
}

} // namespace
