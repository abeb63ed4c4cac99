// CheckData: the error and hint codes for each symbology and option, with and without auto-fit.

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CPostnet.h"
#include "qvd32/objects/CUPC.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table. It holds a factory and not an object because gtest copies the parameters,
// which a unique_ptr would not allow, and because each test then gets a fresh bar code.
struct CheckCase {
    const char* name;
    std::function<std::unique_ptr<CBarCode>()> make;
    QString text;
    bool autoFit;
    // Zero is a real error code, used for instance for wrong lengths, so acceptance needs a
    // negative marker.
    int err; // -1: accepted
    // Compared for accepted and refused data alike.
    int hint;
};

// Returns a factory that builds a T with its defaults and then applies the setup, if there is one.
// The setup is captured by value, so the factory stays usable after the table row's temporary is
// gone.
template <class T> std::function<std::unique_ptr<CBarCode>()> Make(std::function<void(T&)> setup = {}) {
    return [setup] {
        auto bc = std::make_unique<T>();
        if (setup) setup(*bc);
        return std::unique_ptr<CBarCode>(std::move(bc));
    };
}

class CheckDataTest : public ::testing::TestWithParam<CheckCase> {
protected:
    // Both switches are static and apply to all bar codes in the process. Without this reset, a
    // row with auto-fit would change the outcome of the tests that run after it.
    void TearDown() override {
        CBarCode::SetAutoFitBarCodeData(false);
        CBarCode::SetIgnorePlesseyLength(false);
    }
};

TEST_P(CheckDataTest, ErrorAndHint) {
    const CheckCase& c = GetParam();
    // The switch is set for both values, so a row does not depend on what ran before it, and
    // before the object is made and checked.
    CBarCode::SetAutoFitBarCodeData(c.autoFit);
    auto bc = c.make();
    // Starting at -1 makes a hint that CheckData failed to set show up, since the hints in the
    // table are 0 or more.
    int err = -1, hint = -1;
    const bool ok = bc->CheckData(c.text, err, hint);
    EXPECT_EQ(ok, c.err < 0);
    // The code is compared only for refused data. For accepted data the table makes no statement
    // about err.
    if (c.err >= 0) {
        EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(hint, c.hint);
}

// Several rows come in pairs that differ only in auto-fit: 12A4 is refused for Interleaved 2 of 5
// but accepted when it may be fitted. Fitting has limits, as abc for Postnet contains no digit and
// stays refused. UPC-A accepts 11 digits without a check digit, but 036000291453 fails because the
// right last digit is 2. The two MSI rows with 6 give 6 × 2 = 12, remainder 1 modulo 11 and so a
// check value of 10, which is not a single digit.
const CheckCase kCheckCases[] = {
    {"Code39Lowercase", Make<CCode39>(), "abc", false, 1, 0},
    {"Code39LowercaseFitted", Make<CCode39>(), "abc", true, -1, 0},
    {"Code39Empty", Make<CCode39>(), "", false, 5, 0},
    {"Code39FullAscii", Make<CCode39>([](CCode39& c) { c.type = 1; }), "abc", false, -1, 1},
    {"Code39HibcPrimary", Make<CCode39>([](CCode39& c) { c.type = 2; }), "A123", false, -1, 2},
    {"Code39HibcSecondaryLetter", Make<CCode39>([](CCode39& c) {
         // The secondary format turns down the letter in A12 with a code of its own, although the
         // primary format in the row above accepts A123.
         c.type = 2;
         c.secondary = 1;
     }),
     "A12", false, 6, 5},
    {"Code39HibcSecondaryNoPrimary", Make<CCode39>([](CCode39& c) {
         c.type = 2;
         c.secondary = 1;
         // The object is in no label, so id 7 leads to no primary and plain digits are refused as
         // well. The last test in this file shows the accepted counterpart.
         c.primaryId = 7;
     }),
     "123", false, 1, 5},
    {"Interleaved2of5Letters", Make<BC2Of5>(), "12A4", false, 1, 15},
    {"Interleaved2of5LettersFitted", Make<BC2Of5>(), "12A4", true, -1, 15},
    {"Industrial2of5", Make<BC2Of5>([](BC2Of5& c) { c.type = 1; }), "123", false, -1, 16},
    {"FrachtpostLength", Make<BC2Of5>([](BC2Of5& c) { c.type = 3; }), "1234567890", false, 0, 17},
    {"FrachtpostIdentcode", Make<BC2Of5>([](BC2Of5& c) { c.type = 3; }), "12345678901", false, -1, 17},
    {"Codabar", Make<CCodabar>(), "12-34", false, -1, 18},
    {"CodabarLetters", Make<CCodabar>(), "12X34", false, 1, 18},
    {"Code11", Make<CCode11>(), "12-3", false, -1, 20},
    {"Code11Letters", Make<CCode11>(), "12A", false, 1, 20},
    {"Code128Auto", Make<CCode128>(), "Any text 123", false, -1, 3},
    {"Code128SubsetAOnLowercase", Make<CCode128>([](CCode128& c) { c.subset = 1; }), "abc", false, 3, 6},
    {"Code128SubsetB", Make<CCode128>([](CCode128& c) { c.subset = 2; }), "abc", false, -1, 7},
    {"Code128SubsetCOdd", Make<CCode128>([](CCode128& c) { c.subset = 3; }), "12345", false, 3, 8},
    {"Code128SubsetCOddFitted", Make<CCode128>([](CCode128& c) { c.subset = 3; }), "12345", true, -1, 8},
    {"Code128SubsetCLetters", Make<CCode128>([](CCode128& c) { c.subset = 3; }), "12AB", false, 3, 8},
    {"Code128NumericMask", Make<CCode128>([](CCode128& c) { c.encodingMask = 1; }), "12AB", false, 1, 3},
    {"Code128Ucc", Make<CCode128>([](CCode128& c) { c.type = 1; }), "0012345678901234567", false, -1, 4},
    {"Code128UccBadAi", Make<CCode128>([](CCode128& c) { c.type = 1; }), "(99x", false, 1, 4},
    {"Code93", Make<CCode93>(), "CODE 93", false, -1, 21},
    {"UpcAShort", Make<CUPC>(), "12345", false, 0, 9},
    {"UpcA", Make<CUPC>(), "03600029145", false, -1, 9},
    {"UpcALongFitted", Make<CUPC>(), "0360002914521", true, -1, 9},
    {"UpcAWrongCheck", Make<CUPC>(), "036000291453", false, 1, 9},
    {"UpcE0", Make<CUPC>([](CUPC& c) { c.type = 1; }), "123456", false, -1, 10},
    {"UpcE1", Make<CUPC>([](CUPC& c) { c.type = 2; }), "123456", false, -1, 11},
    {"Ean13", Make<CEAN>(), "590123412345", false, -1, 12},
    {"Ean13BadSupplement", Make<CEAN>(), "590123412345 123", false, 0, 12},
    {"Bookland", Make<CEAN>([](CEAN& c) { c.type = 1; }), "0201379627", false, -1, 13},
    {"Ean8", Make<CEAN>([](CEAN& c) { c.type = 2; }), "1234567", false, -1, 14},
    {"Ean8Long", Make<CEAN>([](CEAN& c) { c.type = 2; }), "12345678901", false, 0, 14},
    {"MsiMod11GivesTen", Make<CMSI>([](CMSI& c) { c.checkDigit = 2; }), "6", false, 2, 19},
    {"MsiIsbnGivesTen", Make<CMSI>([](CMSI& c) { c.checkDigit = 3; }), "6", false, 2, 19},
    {"MsiOneCheckTooShort", Make<CMSI>(), "1", false, 7, 19},
    {"MsiTwoChecksTooLong", Make<CMSI>([](CMSI& c) { c.checkDigit = 1; }), "12345678901234", false, 8, 19},
    {"MsiLetters", Make<CMSI>(), "12A4", false, 1, 19},
    {"PostnetLength", Make<CPostnet>(), "1234", false, 0, 22},
    {"PostnetZipPlus4Fitted", Make<CPostnet>(), "12345-6789", true, -1, 22},
    {"PostnetNoDigitsFitted", Make<CPostnet>(), "abc", true, 4, 22},
    {"FimLetter", Make<CFIM>(), "F", false, 1, 23},
    {"FimTwoLetters", Make<CFIM>(), "AB", false, 0, 23},
    {"FimE", Make<CFIM>(), "E", false, -1, 23},
    {"PdfNumericOnLetters", Make<CPDF>([](CPDF& c) { c.compressionMode = 4; }), "12a", false, 1, 53},
    {"PdfAuto", Make<CPDF>(), "anything at all", false, -1, 55},
    {"PdfExc", Make<CPDF>([](CPDF& c) { c.compressionMode = 2; }), "TEXT", false, -1, 24},
    {"PdfBinary", Make<CPDF>([](CPDF& c) { c.compressionMode = 3; }), "TEXT", false, -1, 52},
    {"PdfAutoExcBin", Make<CPDF>([](CPDF& c) { c.compressionMode = 1; }), "TEXT", false, -1, 54},
    {"DataMatrixFormat6", Make<CDataMatrix>(), "DM", false, -1, 63},
    {"DataMatrixFormat3", Make<CDataMatrix>([](CDataMatrix& c) { c.dataFormat = 3; }), "DM", false, -1, 61},
    {"DataMatrixAsciiOnly", Make<CDataMatrix>([](CDataMatrix& c) { c.standardAscii = 1; }), "\u00e9", false, 1, 63},
    {"Aztec", Make<CAztec>(), "AZ", false, -1, 45},
    {"MaxiCodeMode4", Make<CMaxiCode>(), "MAXI", false, -1, 57},
    {"MaxiCodeMode2NoPostalCode", Make<CMaxiCode>([](CMaxiCode& c) { c.mode = 2; }), "MAXI", false, 1, 56},
    {"MaxiCodeMode2", Make<CMaxiCode>([](CMaxiCode& c) {
         c.mode = 2;
         // The postal code is what separates this row from the one above, where mode 2 without it
         // is refused with code 1.
         c.postalCode = "152382802";
     }),
     "MAXI", false, -1, 56},
};

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Codes, CheckDataTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same one-digit MSI data is checked twice on one object, so the switch alone accounts for the
// change from refused to accepted.
TEST(CheckData, IgnoringPlesseyLengthAcceptsShortMsi) {
    CMSI bc;
    int err = -1, hint = -1;
    EXPECT_FALSE(bc.CheckData("1", err, hint));
    CBarCode::SetIgnorePlesseyLength(true);
    EXPECT_TRUE(bc.CheckData("1", err, hint));
    // A plain TEST has no TearDown from the fixture above, so the static switch is put back by
    // hand. The checks before it are EXPECTs, which do not leave the function, so this line is
    // reached even when one fails.
    CBarCode::SetIgnorePlesseyLength(false);
}

// A secondary HIBC symbol ends with the check character of its primary as a link, so the two must
// be in the same label and joined by id. The test checks that the linked data is accepted and that
// the preview text shows the link and the final check character.
TEST(CheckData, HibcSecondaryLinksToItsPrimary) {
    CQVDLabel label;
    auto primary = std::make_unique<CCode39>();
    primary->type = CCode39::kHIBC;
    const QString primaryData = "A123BJC5D6E71";
    // The primary is laid out with its data first, because CheckData on the secondary is given
    // only the secondary's own text and the link has to come from the primary.
    primary->Layout(&primaryData);
    // The id handed out by the label is what the secondary uses to find its primary.
    const int primaryId = label.AddObject(std::move(primary));
    auto secondary = std::make_unique<CCode39>();
    secondary->type = CCode39::kHIBC;
    secondary->secondary = 1;
    secondary->printCD = 1;
    secondary->primaryId = primaryId;
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The label
    // owns the object from then on.
    CCode39* sec = secondary.get();
    label.AddObject(std::move(secondary));
    int err = -1, hint = -1;
    EXPECT_TRUE(sec->CheckData("05271", err, hint)) << err;
    EXPECT_EQ(hint, 5);
    // "+", the data, the primary's check character as the link, and the modulo 43 check.
    const QChar link = barcode::Mod43("+A123BJC5D6E71");
    // The primary's values add up to 145, and 145 modulo 43 is 16, which is G. The body is
    // therefore +05271G.
    const QString body = "+05271" + QString(link);
    QString preview;
    const QString secondaryData = "05271";
    // The preview text is asked for after Layout, so that it reflects this data.
    sec->Layout(&secondaryData);
    sec->GetPreviewText(preview);
    // The check covers the link as well: +05271G adds up to 72, and 72 modulo 43 is 29, which is
    // T. The expected preview is +05271GT.
    EXPECT_EQ(preview, body + barcode::Mod43(body));
}

} // namespace
