// HIBC secondary symbols: "+", the secondary data, the primary's check character as the link and a
// modulo 43 check, printed in Code 39 or Code 128 beside an HIBC primary of either symbology, and read
// back by a decoder.

#define ZX_USE_UTF8 1

#include "BarcodeTestSupport.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace {

using ZXing::BarcodeFormat;

// A primary keeps the id -1 because it links to nothing; a secondary needs the id that AddObject
// returned for its primary. A narrow element of 15 mils is about 3 dots at 203 dpi and 4.5 dots at
// 300 dpi.
template <class T> std::unique_ptr<T> Hibc(bool secondary, int primaryId = -1) {
    auto bc = std::make_unique<T>();
    bc->type = T::kHIBC;
    bc->secondary = secondary ? 1 : 0;
    bc->primaryId = primaryId;
    bc->densityFormat = CBarCode::kMils;
    bc->density = 15.0;
    bc->height = 1080;
    return bc;
}

struct SecondaryCase {
    const char* name;
    bool primaryIs39;
    bool secondaryIs39;
    QString primaryData;
    QString secondaryData;
};

const SecondaryCase kSecondaryCases[] = {
    {"Code39Pair", true, true, "A123BJC5D6E71", "05271"},
    {"Code39PairLot", true, true, "A99912345", "052713LOT-7/B"},
    {"Code128Pair", false, false, "A123BJC5D6E71", "05271"},
    {"Code39AfterCode128", false, true, "A123BJC5D6E71", "3120LOT42"},
    {"Code128AfterCode39", true, false, "A99912345", "05271$"},
};

class HibcSecondaryTest : public ::testing::TestWithParam<std::tuple<SecondaryCase, int>> {};

TEST_P(HibcSecondaryTest, SecondaryReadsBackWithTheLink) {
    const auto& [c, dpi] = GetParam();
    CQVDLabel label;
    std::unique_ptr<CBarCode> primary;
    if (c.primaryIs39)
        primary = Hibc<CCode39>(false);
    else
        primary = Hibc<CCode128>(false);
    // This call is the only way the primary learns its data, and the secondary's link character is
    // computed from that data, so it must come before the secondary is checked or drawn.
    primary->Layout(&c.primaryData);
    const int primaryId = label.AddObject(std::move(primary));
    std::unique_ptr<CBarCode> secondary;
    if (c.secondaryIs39)
        secondary = Hibc<CCode39>(true, primaryId);
    else
        secondary = Hibc<CCode128>(true, primaryId);
    // The raw pointer is taken before the move empties the unique_ptr. The label owns the object
    // from then on, so it must outlive every use of sec.
    CBarCode* sec = secondary.get();
    label.AddObject(std::move(secondary));

    int err = -1, hint = -1;
    ASSERT_TRUE(sec->CheckData(c.secondaryData, err, hint)) << c.name << " error " << err;
    EXPECT_EQ(hint, 5);
    const QImage img = bctest::RenderPrinted(*sec, c.secondaryData, dpi);
    ZXing::DecodeHints hints;
    hints.setFormats(c.secondaryIs39 ? BarcodeFormat::Code39 : BarcodeFormat::Code128);
    hints.setTryHarder(true);
    // The reader gets a view of the image's own pixels, so img must stay alive during the call.
    // The row stride is passed because QImage pads its scan lines to 4 bytes.
    const ZXing::Result r = ZXing::ReadBarcode(
        {img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum, int(img.bytesPerLine())}, hints);
    ASSERT_TRUE(r.isValid()) << c.name << " at " << dpi << " dpi not read";
    // For primary A123BJC5D6E71 the values, with 41 for the plus sign, sum to 145, and 145 mod 43
    // = 16 is the link G. The secondary +05271G then sums to 72, and 72 mod 43 = 29 adds T, so the
    // reader must return +05271GT.
    const QString body = u'+' + c.secondaryData + barcode::Mod43(u'+' + c.primaryData);
    EXPECT_EQ(QString::fromStdString(r.text()), body + barcode::Mod43(body)) << c.name << " at " << dpi;
}

INSTANTIATE_TEST_SUITE_P(Pairs, HibcSecondaryTest,
                         ::testing::Combine(::testing::ValuesIn(kSecondaryCases), ::testing::Values(203, 300)),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the case name is joined to the resolution, as in
                             // Code39Pair_203.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(HibcSecondary, RejectsWhatTheLinkCannotCarry) {
    CQVDLabel label;
    auto primary = Hibc<CCode39>(false);
    const QString data = "A123BJC5D6E71";
    primary->Layout(&data);
    const int primaryId = label.AddObject(std::move(primary));
    auto secondary = Hibc<CCode39>(true, primaryId);
    CCode39* sec = secondary.get();
    label.AddObject(std::move(secondary));
    struct Case {
        QString data;
        int error;
    };
    // 6: the first character must be a digit; 1: a character outside the Code 39 set.
    for (const Case& c : {Case{"A5271", 6}, Case{"0527#1", 1}}) {
        // Both values start at -1 for each case, so a code left from the previous one cannot
        // satisfy the comparison.
        int err = -1, hint = -1;
        EXPECT_FALSE(sec->CheckData(c.data, err, hint)) << c.data.toStdString();
        EXPECT_EQ(err, c.error) << c.data.toStdString();
    }
    // Without its primary the secondary has no link.
    auto orphan = Hibc<CCode39>(true, 9999);
    CCode39* o = orphan.get();
    label.AddObject(std::move(orphan));
    int err = -1, hint = -1;
    // The same data passes with a primary in the Code39Pair case, so the refusal here comes from
    // the unknown id 9999 alone.
    EXPECT_FALSE(o->CheckData("05271", err, hint));
}

} // namespace
