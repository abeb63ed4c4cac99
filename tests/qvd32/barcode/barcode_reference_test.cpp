// Symbologies no decoder here reads, measured bar by bar on the printed image and compared with their
// published reference patterns.

#include "BarcodeTestSupport.h"

#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CPostnet.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using bctest::kDpi;

// 10 mils at 300 dpi: a narrow element of exactly 3 dots.
template <class T> void SetNarrow(T& bc) {
    bc.densityFormat = CBarCode::kMils;
    bc.density = 10.0;
    bc.height = 720;
    bc.printHR = 0;
}

// Concatenates per-character patterns with a narrow space between characters.
QString Join(const std::vector<QString>& chars, const QString& gap) {
    QString s;
    for (std::size_t i = 0; i < chars.size(); ++i)
        s += (i ? gap : QString()) + chars[i];
    return s;
}

// Code 11, bar-space-bar-space-bar per character (N narrow, W wide), as published in Intermec's Code 11
// symbology description (the same table appears in the published Code 11 summaries, e.g. the
// Wikipedia "Code 11" article): 0 NNNNW, 1 WNNNW, 2 NWNNW, 3 WWNNN, 4 NNWNW, 5 WNWNN, 6 NWWNN, 7 NNNWW, 8 WNNWN, 9
// WNNNN,
// "-" NNWNN, start/stop NNWWN; characters are separated by a narrow space.
TEST(ReferencePatterns, Code11) {
    const std::map<QChar, QString> table = {{u'0', "NNNNW"}, {u'1', "WNNNW"}, {u'2', "NWNNW"}, {u'3', "WWNNN"},
                                            {u'4', "NNWNW"}, {u'5', "WNWNN"}, {u'6', "NWWNN"}, {u'7', "NNNWW"},
                                            {u'8', "WNNWN"}, {u'9', "WNNNN"}, {u'-', "NNWNN"}};
    CCode11 bc;
    SetNarrow(bc);
    bc.checkDigit = 0; // one check character "C"
    // C for "123-45": weights 1..10 from the right, 5·1 + 4·2 + 10·3 + 3·4 + 2·5 + 1·6 = 71, 71 mod 11 = 5.
    const QString symbol = QStringLiteral("123-455");
    std::vector<QString> chars{"NNWWN"};
    for (QChar c : symbol)
        chars.push_back(table.at(c));
    chars.push_back("NNWWN");
    const QImage img = bctest::RenderPrinted(bc, "123-45", kDpi);
    const auto runs = bctest::Runs(img, bctest::BarRow(img));
    EXPECT_EQ(bctest::NarrowWide(runs, 3), Join(chars, "N"));
}

// MSI (Modified Plessey): each digit as four BCD bits, most significant first; a 1 bit is a wide bar and
// a narrow space, a 0 bit a narrow bar and a wide space; start = wide bar, narrow space; stop = narrow
// bar, wide space, narrow bar (MSI Data Corporation's Plessey variant, as described in the published
// MSI/Plessey symbology summaries). The modulo 10 check of 1234567 is 4 (the usual worked example).
TEST(ReferencePatterns, MsiPlessey) {
    CMSI bc;
    SetNarrow(bc);
    bc.checkDigit = 0;
    QString expected = "WN";
    for (QChar c : QStringLiteral("12345674")) {
        const int v = c.unicode() - u'0';
        for (int bit = 3; bit >= 0; --bit)
            expected += (v >> bit) & 1 ? QStringLiteral("WN") : QStringLiteral("NW");
    }
    expected += "NWN";
    const QImage img = bctest::RenderPrinted(bc, "1234567", kDpi);
    const auto runs = bctest::Runs(img, bctest::BarRow(img));
    // MSI's wide element is twice the narrow one.
    EXPECT_EQ(bctest::NarrowWide(runs, 3), expected);
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(runs[i] == 3 || runs[i] == 6) << i;
}

// Industrial 2 of 5: every character is five bars (two wide) separated by narrow spaces, digits by the
// 1-2-4-7-parity table 0 NNWWN, 1 WNNNW, 2 NWNNW, 3 WWNNN, 4 NNWNW, 5 WNWNN, 6 NWWNN, 7 NNNWW, 8 WNNWN,
// 9 NWNWN; start = wide, wide, narrow bars; stop = wide, narrow, wide bars (published "2 of 5 Industrial"
// descriptions, e.g. the Computype/AIM symbology summaries).
TEST(ReferencePatterns, Industrial2of5) {
    const QString table[10] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                               "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    BC2Of5 bc;
    SetNarrow(bc);
    bc.type = 1;
    bc.ratio = 3.0;
    QString bars = "WWN";
    for (QChar c : QStringLiteral("1234"))
        bars += table[c.unicode() - u'0'];
    bars += "WNW";
    QString expected;
    for (qsizetype i = 0; i < bars.size(); ++i)
        expected += (i ? QStringLiteral("N") : QString()) + bars[i];
    const QImage img = bctest::RenderPrinted(bc, "1234", kDpi);
    const auto runs = bctest::Runs(img, bctest::BarRow(img));
    EXPECT_EQ(bctest::NarrowWide(runs, 3), expected);
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(runs[i] == 3 || runs[i] == 9) << i;
}

// Facing Identification Marks: nine bar positions 1/16 inch apart, bars 1/32 inch wide (USPS Domestic
// Mail Manual 708.9.2, FIM patterns): FIM A 110010011, FIM B 101101101, FIM C 110101011, FIM D 111010111,
// FIM E 101000101 (DMM 708.9.2, "FIM E" for customized services with an Intelligent Mail barcode; the same
// five patterns are listed in the "Facing Identification Mark" entry of the Just Solve the File Format
// Problem wiki).
TEST(ReferencePatterns, Fim) {
    const std::pair<const char*, QString> cases[] = {
        {"A", "110010011"}, {"B", "101101101"}, {"C", "110101011"}, {"D", "111010111"}, {"E", "101000101"}};
    for (const auto& [data, expected] : cases) {
        CFIM bc;
        const QImage img = bctest::RenderPrinted(bc, data, kDpi);
        const auto runs = bctest::Runs(img, bctest::BarRow(img));
        // 1/32 inch at 300 dpi = 9.375 dots → 9 dots per bar and per module of space.
        QString positions(9, u'0');
        int x = 0;
        for (std::size_t i = 0; i < runs.size(); x += runs[i], ++i) {
            if (i % 2) continue;
            EXPECT_EQ(runs[i], 9) << data;
            const int pos = x / 18;
            if (pos < 9) positions[pos] = u'1';
        }
        EXPECT_EQ(positions, expected) << data;
        int tall = 0;
        const int firstBar = [&] {
            int x0 = 0;
            while (img.constScanLine(bctest::BarRow(img))[x0] >= 128)
                ++x0;
            return x0;
        }();
        for (int y = 0; y < img.height(); ++y)
            tall += img.constScanLine(y)[firstBar] < 128;
        EXPECT_NEAR(tall, 187.5, 1) << "5/8 inch tall";
    }
}

// POSTNET: each digit five bars, two of them tall, by the weights 7-4-2-1-0 (USPS Domestic Mail Manual
// 708.4.4): 0 11000, 1 00011, 2 00101, 3 00110, 4 01001, 5 01010, 6 01100, 7 10001, 8 10010, 9 10100;
// a tall frame bar at each end and a check digit that makes the digit sum a multiple of 10.
TEST(ReferencePatterns, Postnet) {
    const QString table[10] = {"11000", "00011", "00101", "00110", "01001",
                               "01010", "01100", "10001", "10010", "10100"};
    CPostnet bc;
    QString expected = "1";
    for (QChar c : QStringLiteral("123455"))
        expected += table[c.unicode() - u'0']; // check digit 5: 15 + 5 = 20
    expected += "1";
    const QImage img = bctest::RenderPrinted(bc, "12345", kDpi);
    // Tall bars are 0.125 inch (about 38 dots), short ones 0.05 inch (15 dots); read the bars near the
    // top (tall only) and near the bottom (all).
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < img.width() && !dark; ++x)
            dark = img.constScanLine(y)[x] < 128;
        if (dark && top < 0) top = y;
        if (dark) bottom = y;
    }
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, 38, 1);
    const auto all = bctest::Runs(img, bottom - 2);
    ASSERT_EQ(all.size(), std::size_t(2 * expected.size() - 1));
    QString heights;
    int x = 0;
    while (x < img.width() && img.constScanLine(bottom - 2)[x] >= 128)
        ++x;
    for (std::size_t i = 0; i < all.size(); x += all[i], ++i) {
        if (i % 2) continue;
        heights += img.constScanLine(top + 3)[x + all[i] / 2] < 128 ? u'1' : u'0';
        EXPECT_NEAR(all[i], 7, 1) << "bar " << i / 2; // 1/44 inch at 300 dpi
    }
    EXPECT_EQ(heights, expected);
}

} // namespace
