// Every symbology a decoder here can read is drawn at printer resolutions and read back.

#define ZX_USE_UTF8 1

#include "BarcodeTestSupport.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CUPC.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ZXing::BarcodeFormat;

// One symbol to draw and read back. The data is what the object is given and expected is what the
// reader returns, which differ where the symbol adds check digits or start and stop characters or
// drops parentheses.
struct DecodeCase {
    const char* name;
    std::function<std::unique_ptr<CBarCode>()> make;
    QString data;
    BarcodeFormat format;
    std::string expected;
};

// Like a plain factory, but with a size the reader can resolve at both resolutions: 15 mils is
// 3.05 dots at 203 dpi and 4.5 dots at 300 dpi. These values are set before the setup runs, so a
// case can still override them.
template <class T> std::function<std::unique_ptr<CBarCode>()> MakeDecodable(std::function<void(T&)> setup = {}) {
    return [setup] {
        auto bc = std::make_unique<T>();
        bc->densityFormat = CBarCode::kMils;
        bc->density = 15.0;
        // In 1/1440 inch, so the height is three quarters of an inch.
        bc->height = 1080;
        if (setup) setup(*bc);
        return std::unique_ptr<CBarCode>(std::move(bc));
    };
}

// Builds the text expected from a HIBC symbol: a leading plus sign, the data and the modulo 43
// character over both. A123BJC5D6E71 becomes +A123BJC5D6E71G.
std::string Hibc(const QString& data) {
    const QString s = u'+' + data;
    return (s + barcode::Mod43(s)).toStdString();
}

// The expected texts include what the object adds by itself. For EAN-13, 590123412345 comes back
// with its check digit 7. UPC-E 123456 comes back as 01234565 in number system 0 and as 11234562
// in number system 1. The parentheses in the GS1 data mark the application identifiers and are not
// part of the text read back.
std::vector<DecodeCase> Cases() {
    return {
        {"Code39", MakeDecodable<CCode39>(), "CODE39-TEST", BarcodeFormat::Code39, "CODE39-TEST"},
        {"Code39Check", MakeDecodable<CCode39>([](CCode39& c) {
             // The check character is read back as ordinary data here. The values of ABC123 add up
             // to 39, which is the dollar sign, so the reader returns ABC123$.
             c.checkDigit = 1;
             c.ratio = 2.5;
         }),
         "ABC123", BarcodeFormat::Code39, "ABC123" + std::string(1, char(barcode::Mod43("ABC123").unicode()))},
        {"Code39FullAscii", MakeDecodable<CCode39>([](CCode39& c) { c.type = 1; }), "Code39 ext", BarcodeFormat::Code39,
         "Code39 ext"},
        {"Code39Hibc", MakeDecodable<CCode39>([](CCode39& c) { c.type = CCode39::kHIBC; }), "A123BJC5D6E71",
         BarcodeFormat::Code39, Hibc("A123BJC5D6E71")},
        {"Code128Auto", MakeDecodable<CCode128>(), "Hello 128 / 0042", BarcodeFormat::Code128, "Hello 128 / 0042"},
        {"Code128A", MakeDecodable<CCode128>([](CCode128& c) { c.subset = 1; }), "ABC-123", BarcodeFormat::Code128, "ABC-123"},
        {"Code128B", MakeDecodable<CCode128>([](CCode128& c) { c.subset = 2; }), "abc-123", BarcodeFormat::Code128, "abc-123"},
        {"Code128C", MakeDecodable<CCode128>([](CCode128& c) { c.subset = 3; }), "12345678", BarcodeFormat::Code128, "12345678"},
        {"Gs1_128", MakeDecodable<CCode128>([](CCode128& c) { c.type = 1; }), "(01)09501101530003(10)AB12",
         BarcodeFormat::Code128, "010950110153000310AB12"},
        {"Code128Hibc", MakeDecodable<CCode128>([](CCode128& c) { c.type = CCode128::kHIBC; }), "A123BJC5D6E71",
         BarcodeFormat::Code128, Hibc("A123BJC5D6E71")},
        {"Code93", MakeDecodable<CCode93>(), "CODE 93", BarcodeFormat::Code93, "CODE 93"},
        {"Codabar", MakeDecodable<CCodabar>(), "A40156B", BarcodeFormat::Codabar, "A40156B"},
        {"CodabarWrapped", MakeDecodable<CCodabar>([](CCodabar& c) {
             // The start and stop characters come from the object in this case, while the case
             // above carries A and B in its data.
             c.startChar = u'C';
             c.stopChar = u'D';
         }),
         "123456", BarcodeFormat::Codabar, "C123456D"},
        {"Interleaved2of5", MakeDecodable<BC2Of5>(), "12345670", BarcodeFormat::ITF, "12345670"},
        {"Interleaved2of5Bearer", MakeDecodable<BC2Of5>([](BC2Of5& c) {
             // The digits are encoded in pairs, and six digits need no leading zero, so the text
             // comes back unchanged.
             c.printBB = 1;
             c.ratio = 2.5;
         }),
         "123456", BarcodeFormat::ITF, "123456"},
        {"Ean13", MakeDecodable<CEAN>(), "590123412345", BarcodeFormat::EAN13, "5901234123457"},
        {"Ean13Supplement", MakeDecodable<CEAN>(), "590123412345 12", BarcodeFormat::EAN13, "5901234123457 12"},
        {"Ean13Supplement5", MakeDecodable<CEAN>(), "5901234123457 54495", BarcodeFormat::EAN13, "5901234123457 54495"},
        {"Ean8", MakeDecodable<CEAN>([](CEAN& c) { c.type = 2; }), "9638507", BarcodeFormat::EAN8, "96385074"},
        {"Bookland", MakeDecodable<CEAN>([](CEAN& c) {
             // A ten-digit ISBN turns into an EAN-13: its own check digit 7 is dropped, 978 is put
             // in front and a new check digit 4 is added, giving 9780201379624.
             c.type = 1;
             c.printISBN = 1;
         }),
         "0201379627", BarcodeFormat::EAN13, "9780201379624"},
        {"BooklandSupplement", MakeDecodable<CEAN>([](CEAN& c) { c.type = 1; }), "9780201379624 51299", BarcodeFormat::EAN13,
         "9780201379624 51299"},
        {"UpcA", MakeDecodable<CUPC>(), "03600029145", BarcodeFormat::UPCA, "036000291452"},
        {"UpcASupplement", MakeDecodable<CUPC>(), "03600029145 12", BarcodeFormat::UPCA, "036000291452 12"},
        {"UpcE", MakeDecodable<CUPC>([](CUPC& c) { c.type = 1; }), "123456", BarcodeFormat::UPCE, "01234565"},
        {"UpcE1", MakeDecodable<CUPC>([](CUPC& c) { c.type = 2; }), "123456", BarcodeFormat::UPCE, "11234562"},
        {"Pdf417", MakeDecodable<CPDF>(), "PDF417 from the label engine", BarcodeFormat::PDF417, "PDF417 from the label engine"},
        {"DataMatrix", MakeDecodable<CDataMatrix>(), "Data Matrix 0123456789", BarcodeFormat::DataMatrix,
         "Data Matrix 0123456789"},
        {"Aztec", MakeDecodable<CAztec>(), "Aztec code, 23% correction", BarcodeFormat::Aztec, "Aztec code, 23% correction"},
        {"AztecCompact", MakeDecodable<CAztec>([](CAztec& c) { c.SetEcc(CAztec::kCompact, 103); }), "AZTEC",
         BarcodeFormat::Aztec, "AZTEC"},
        {"MaxiCodeMode4", MakeDecodable<CMaxiCode>(), "MaxiCode mode 4", BarcodeFormat::MaxiCode, "MaxiCode mode 4"},
    };
}

// The parameter pairs a case with a resolution in dpi, so each symbol is tested at each
// resolution.
class DecodeTest : public ::testing::TestWithParam<std::tuple<DecodeCase, int>> {};

// Runs the whole path from data check through layout and drawing to the reader. A failure can
// therefore come from the encoding, from the rounding to dots or from the reader's settings.
TEST_P(DecodeTest, RenderedSymbolReadsBackTheData) {
    const auto& [c, dpi] = GetParam();
    std::unique_ptr<CBarCode> bc = c.make();
    int err = -1, hint = -1;
    // Stops here if the data is refused, as a symbol drawn from it would say nothing about the
    // decoder.
    ASSERT_TRUE(bc->CheckData(c.data, err, hint)) << "error " << err;
    const QImage img = bctest::RenderPrinted(*bc, c.data, dpi);
    ZXing::DecodeHints hints;
    // Restricting the reader to the expected format keeps it from reporting a match in another
    // symbology.
    hints.setFormats(c.format);
    hints.setTryHarder(true);
    // Extended mode turns pairs such as +A into a single lowercase letter. The full ASCII case
    // needs that, but it would spoil the HIBC case, whose text really begins with +A.
    hints.setTryCode39ExtendedMode(std::string(c.name) == "Code39FullAscii");
    // The expected Codabar texts include the start and stop characters, so the reader must not
    // strip them.
    hints.setReturnCodabarStartEnd(true);
    // Without this the two- and five-digit supplements would be missing from the text that is
    // compared.
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    // MaxiCode is read as a pure symbol, meaning one that stands upright and alone in the image,
    // which is how it is rendered here.
    hints.setIsPure(c.format == BarcodeFormat::MaxiCode);
    // The reader gets a view of the pixels and not a copy, so img must stay alive during the call.
    // The row stride is passed because QImage pads its rows to four bytes and the width alone
    // would not do. Lum matches the one byte per pixel of the grayscale image.
    const ZXing::Result r = ZXing::ReadBarcode(
        {img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum, int(img.bytesPerLine())}, hints);
    // The text is compared only for a valid result, and the message names the case and the
    // resolution.
    ASSERT_TRUE(r.isValid()) << c.name << " at " << dpi << " dpi not read";
    EXPECT_EQ(r.text(), c.expected) << c.name << " at " << dpi << " dpi";
}

// Combine crosses the cases with both resolutions, 203 and 300 dpi, so a new case is run twice.
INSTANTIATE_TEST_SUITE_P(Symbologies, DecodeTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Values(203, 300)),
                         [](const auto& info) {
                             // The resolution is part of the name because the case name alone
                             // would occur twice, which gtest does not accept.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
