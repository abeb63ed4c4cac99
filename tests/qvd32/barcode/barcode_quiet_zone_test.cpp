// Two-dimensional symbols keep their quiet zone blank in the space colour: drawn on a gray page, the
// white margin around the dark modules is measured in modules, and the symbol still reads.

#define ZX_USE_UTF8 1

#include "BarcodeTestSupport.h"

#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QRect>

#include <functional>

namespace {

using ZXing::BarcodeFormat;

using bctest::kDpi;
constexpr int kGray = 96; // the page around the symbol: darker than the reader's threshold

// Bounding box of the pixels whose level lies in [lo, hi].
QRect Extent(const QImage& img, int lo, int hi) {
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (line[x] >= lo && line[x] <= hi) box |= QRect(x, y, 1, 1);
    }
    return box;
}

struct Margins {
    int left, top, right, bottom;
};

// The blank space (white) around the modules (black) on each side, in pixels.
Margins BlankAround(const QImage& img) {
    const QRect space = Extent(img, 250, 255);
    const QRect bars = Extent(img, 0, 5);
    return {bars.left() - space.left(), bars.top() - space.top(), space.right() - bars.right(),
            space.bottom() - bars.bottom()};
}

int ModulePixels(const C2DBarCode& bc) {
    return std::max(1, int(std::lround(bc.ModuleSizeTwips().width() * kDpi / 1440.0)));
}

bool Reads(const QImage& img, BarcodeFormat format, const std::string& expected) {
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    const ZXing::Result r = ZXing::ReadBarcode(
        {img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum, int(img.bytesPerLine())}, hints);
    return r.isValid() && r.text() == expected;
}

struct QuietCase {
    const char* name;
    std::function<std::unique_ptr<C2DBarCode>()> make;
    bool preference; // the "show quiet zones" setting of every bar code
    QString data;
    BarcodeFormat format;
    int modules; // expected quiet zone on every side
};

class QuietZoneTest : public ::testing::TestWithParam<QuietCase> {
protected:
    void TearDown() override { CBarCode::SetQuietZone(false); }
};

std::unique_ptr<C2DBarCode> Pdf(bool flag) {
    auto bc = std::make_unique<CPDF>();
    bc->SetModuleWidth(34); // 4 dots at 300 dpi
    bc->SetModuleHeight(102);
    bc->SetQuietZones(flag);
    return bc;
}

std::unique_ptr<C2DBarCode> Matrix() {
    auto bc = std::make_unique<CDataMatrix>();
    bc->SetModuleSize(51);
    return bc;
}

const QuietCase kQuietCases[] = {
    {"Pdf417Flag", [] { return Pdf(true); }, false, "PDF417 quiet zone", BarcodeFormat::PDF417, 2},
    {"Pdf417Preference", [] { return Pdf(false); }, true, "PDF417 quiet zone", BarcodeFormat::PDF417, 2},
    {"Pdf417None", [] { return Pdf(false); }, false, "PDF417 quiet zone", BarcodeFormat::PDF417, 0},
    {"DataMatrixPreference", Matrix, true, "Data Matrix 0123456789", BarcodeFormat::DataMatrix, 1},
    {"DataMatrixNone", Matrix, false, "Data Matrix 0123456789", BarcodeFormat::DataMatrix, 0},
    // Aztec's central finder needs no quiet zone (ISO/IEC 24778): none is added.
    {"AztecPreference", [] { return std::unique_ptr<C2DBarCode>(new CAztec); }, true, "Aztec quiet",
     BarcodeFormat::Aztec, 0},
};

TEST_P(QuietZoneTest, SymbolKeepsItsBlankMargin) {
    const QuietCase& c = GetParam();
    CBarCode::SetQuietZone(c.preference);
    std::unique_ptr<C2DBarCode> bc = c.make();
    const QImage img = bctest::RenderPrinted(*bc, c.data, kDpi, kGray);
    const int module = ModulePixels(*bc);
    const Margins m = BlankAround(img);
    const int expected = c.modules * module;
    for (int side : {m.left, m.top, m.right, m.bottom}) {
        if (expected > 0) {
            EXPECT_NEAR(side, expected, 1) << c.name << ": module " << module << " px";
        } else {
            // Whole dots may leave the frame a pixel wider than the modules.
            EXPECT_LE(side, 1) << c.name << ": no blank margin beyond the modules";
        }
    }
    // The frame grows by the quiet zone on both sides.
    const int symbolW = int(std::lround((bc->GetBoundingBox().Width() - 2 * bc->QuietZoneTwips()) * kDpi / 1440.0));
    EXPECT_NEAR(bc->GetBoundingBox().Width() * kDpi / 1440.0, symbolW + 2 * expected, 2) << c.name;
    if (c.modules > 0) {
        EXPECT_TRUE(Reads(img, c.format, c.data.toStdString())) << c.name << " on a gray page";
    }
    // On white paper every case reads.
    EXPECT_TRUE(Reads(bctest::RenderPrinted(*bc, c.data, kDpi), c.format, c.data.toStdString())) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Symbologies, QuietZoneTest, ::testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuietZone, FittingToABoxKeepsTheQuietZoneInside) {
    CPDF bc;
    bc.SetQuietZones(true);
    const QString data = "fit me";
    bc.Layout(&data);
    bc.SetBoundingBox(TwRect{0, 0, 2880, -1440});
    const TwRect box = bc.GetBoundingBox();
    EXPECT_LE(box.Width(), 2880);
    EXPECT_GE(box.Width(), 2880 - 2 * bc.ModuleSizeTwips().width() * (1 + 2 * 2));
    EXPECT_LE(box.Height(), 1440);
}

// MaxiCode has a fixed size; its frame leaves at least one module (about 0.88 mm) blank on every side
// whether or not its quiet-zone flag is set, and the flag does not shrink the symbol.
TEST(QuietZone, MaxiCodeFrameHoldsItsQuietZone) {
    for (bool flag : {false, true}) {
        CMaxiCode bc;
        bc.SetQuietZones(flag);
        const QImage img = bctest::RenderPrinted(bc, "MaxiCode quiet zone", kDpi, kGray);
        const Margins m = BlankAround(img);
        const int oneModule = int(0.86 / 25.4 * kDpi);
        for (int side : {m.left, m.top, m.right, m.bottom})
            EXPECT_GE(side, oneModule) << "flag " << flag;
        const QRect bars = Extent(img, 0, 5);
        EXPECT_NEAR(bars.width(), kDpi, kDpi * 0.05) << "25.4 mm wide, flag " << flag;
    }
}

} // namespace
