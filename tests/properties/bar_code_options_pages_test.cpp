// Every symbology through its pages as a user edits it: the sheet opens on a bar code of that kind, the
// options page and the Data page change it, OK, and the printed symbol reads back as the new data (ZXing),
// or, for the symbologies ZXing cannot read, comes out bar for bar as the engine prints a bar code given the
// same options directly. Also the mixed rules of an options page over several bar codes.

#include "tests/support/LabelFixture.h"

#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/barcode/options/C2of5OptionsPage.h"
#include "properties/barcode/options/CAztecOptions.h"
#include "properties/barcode/options/CCodabarOptionsPage.h"
#include "properties/barcode/options/CCode11OptionsPage.h"
#include "properties/barcode/options/CCode128Options.h"
#include "properties/barcode/options/CCode39Options.h"
#include "properties/barcode/options/CDataMatrixOptions.h"
#include "properties/barcode/options/CEANOptionsPage.h"
#include "properties/barcode/options/CMSIOptionsPage.h"
#include "properties/barcode/options/CMaxicodeOptionsPage.h"
#include "properties/barcode/options/CPDF417OptionsPage.h"
#include "properties/barcode/options/CUPCOptionsPage.h"
#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <optional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using ZXing::BarcodeFormat;

// Resolution for the image, the reference device and the scaling alike. Label units are 1440 to
// the inch, so 1440 units come out as 300 pixels here.
constexpr int kPrintDpi = 300;

// The bar code drawn as a print run draws it: a printer reference at the image's resolution, zoom 1, a
// quarter-inch margin around its frame.
QImage PrintSymbol(CBarCode& code, const QString& data) {
    // The box read on the next line has to belong to this data, so the layout is run with it
    // first. The same data is passed again to Draw.
    code.Layout(&data);
    const TwRect box = code.GetBoundingBox().NormalizedYUp();
    const int margin = kPrintDpi / 4;
    // The box width gets 30 percent of slack on top of the two margins; the height gets none. A
    // box 1440 units wide gives 300 * 1.3 + 150 + 2 = 542 pixels, and one 1080 units high gives
    // 225 + 150 + 2 = 377.
    const int w = int(box.Width() * double(kPrintDpi) / 1440.0 * 1.3) + 2 * margin + 2;
    const int h = int(box.Height() * double(kPrintDpi) / 1440.0) + 2 * margin + 2;
    // One byte per pixel, which is the layout Decode hands to ZXing as luminance.
    QImage image(w, h, QImage::Format_Grayscale8);
    // Qt keeps the resolution in dots per metre. 300 / 0.0254 is 11811.02, rounded to 11811.
    const int dpm = int(kPrintDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new QImage has uninitialised pixels. Without the fill the quiet zone would be noise, and
    // two prints of the same symbol could compare as different.
    image.fill(Qt::white);
    QPainter painter(&image);
    RefDevice ref;
    ref.dev = &image;
    ref.dpiX = ref.dpiY = kPrintDpi;
    ref.printer = true;
    // Moves the upper left corner of the box to (margin, margin). Label y grows upwards and image
    // y downwards, so left is subtracted while top is added.
    painter.translate(margin - box.left * double(kPrintDpi) / 1440.0, margin + box.top * double(kPrintDpi) / 1440.0);
    code.Draw(painter, ref, 0, 0, 1.0f, &data);
    return image;
}

// Reads one symbol of the given format from the image. An unreadable image gives nullopt, which
// never equals an expected text, so the comparison in the test fails instead of passing on an
// empty string.
std::optional<std::string> Decode(const QImage& image, BarcodeFormat format) {
    ZXing::DecodeHints hints;
    // Only the wanted format is tried, so a symbol that reads as some other symbology counts as
    // unread.
    hints.setFormats(format);
    hints.setTryHarder(true);
    // Keeps the Codabar start and stop characters in the text. They are what the options page
    // sets, and without them the text would be just the digits.
    hints.setReturnCodabarStartEnd(true);
    // Pure means the image holds nothing but one upright symbol, which is what PrintSymbol draws.
    // The hint is given for MaxiCode alone.
    hints.setIsPure(format == BarcodeFormat::MaxiCode);
    // The view points into the image's own pixels, so the image must outlive the read. The row
    // stride is passed because QImage pads rows to four bytes: a row 542 pixels wide takes 544.
    const ZXing::Result result = ZXing::ReadBarcode(
        {image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine())}, hints);
    if (!result.isValid()) return std::nullopt;
    return QString::fromStdWString(result.text()).toStdString();
}

// One symbology with its edits and the way its print is checked. If format is set, expected is
// compared and reference is not used. If format is empty, reference must hold a function, even one
// that does nothing, because the test calls it without asking.
struct SymbologyCase {
    const char* name;
    int symbology;
    // What the user does on the options page (the last page), if the symbology has one.
    std::function<void(DialogDriver&)> options;
    // Typed into the Data page as a user would, without the check digit or start and stop
    // characters that the symbology adds.
    QString data;
    // Read back by ZXing in this format as this text ...
    std::optional<BarcodeFormat> format;
    // Differs from data where the symbol carries more than was typed. For EAN-8, 9638507 has the
    // weighted sum 27+6+9+8+15+0+21 = 86, so the check digit is 4 and the text is 96385074.
    std::string expected;
    // ... or printed bar for bar like an engine bar code given these options directly.
    std::function<void(CBarCode&)> reference;
};

// An empty options function leaves the options page alone, so that case prints with the default
// options. A new case needs either a format with its expected text or a reference function.
std::vector<SymbologyCase> SymbologyCases() {
    const QString abc = QStringLiteral("ABC123");
    return {
        {"Code39CheckDigit",
         kCode39,
         [](DialogDriver& p) {
             // The reader returns the check character as part of the text, so the expected value
             // has it appended. For ABC123 the character values are 10+11+12+1+2+3 = 39, which
             // Code 39 writes as $.
             p.SetCheck(CCode39Options::IDC_CHECK_DIGIT, 1);
             p.SelectIndex(CCode39Options::IDC_RATIO, 3); // 2.5:1
         },
         abc,
         BarcodeFormat::Code39,
         (abc + barcode::Mod43(abc)).toStdString(),
         {}},
        {"Code128SubsetC",
         kCode128,
         [](DialogDriver& p) { p.SelectItemData(CCode128Options::IDC_SUBSET, 3); },
         "12345678",
         BarcodeFormat::Code128,
         "12345678",
         {}},
        {"Interleaved2of5Bearer",
         k2Of5,
         [](DialogDriver& p) { p.SetCheck(C2of5OptionsPage::IDC_PRINT_BEARER, 1); },
         "123456",
         BarcodeFormat::ITF,
         "123456",
         {}},
        {"CodabarStartStop",
         kCodabar,
         [](DialogDriver& p) {
             // The entries are chosen by their item data, here the character code, so the order of
             // the list does not matter.
             p.SelectItemData(CCodabarOptionsPage::IDC_START_CHAR, int('C'));
             p.SelectItemData(CCodabarOptionsPage::IDC_STOP_CHAR, int('D'));
         },
         "123456",
         BarcodeFormat::Codabar,
         "C123456D",
         {}},
        {"Ean8",
         kEAN,
         [](DialogDriver& p) { p.Click(CEANOptionsPage::IDC_EAN8); },
         "9638507",
         BarcodeFormat::EAN8,
         "96385074",
         {}},
        {"UpcE",
         kUPC,
         [](DialogDriver& p) { p.Click(CUPCOptionsPage::IDC_UPCE0); },
         "123456",
         BarcodeFormat::UPCE,
         "01234565",
         {}},
        {"Code93", kCode93, {}, "CODE 93", BarcodeFormat::Code93, "CODE 93", {}},
        {"Pdf417", kPDF417, {}, "PDF417 set on its pages", BarcodeFormat::PDF417, "PDF417 set on its pages", {}},
        {"DataMatrix",
         kDataMatrix,
         {},
         "Data Matrix 0123456789",
         BarcodeFormat::DataMatrix,
         "Data Matrix 0123456789",
         {}},
        {"Aztec", kAztec, {}, "Aztec from the sheet", BarcodeFormat::Aztec, "Aztec from the sheet", {}},
        {"MaxiCode", kMaxiCode, {}, "MaxiCode mode 4", BarcodeFormat::MaxiCode, "MaxiCode mode 4", {}},
        {"Code11TwoCheckDigits",
         kCode11,
         [](DialogDriver& p) { p.SelectItemData(CCode11OptionsPage::IDC_CHECK_DIGIT, 1); },
         "123-45",
         std::nullopt,
         {},
         [](CBarCode& c) { static_cast<CCode11&>(c).checkDigit = 1; }},
        {"MsiTwoMod10",
         kMSI,
         [](DialogDriver& p) { p.SelectItemData(CMSIOptionsPage::IDC_CHECK_DIGIT, 1); },
         "80523",
         std::nullopt,
         {},
         [](CBarCode& c) { static_cast<CMSI&>(c).checkDigit = 1; }},
        {"Postnet", kPostnet, {}, "555551237", std::nullopt, {}, [](CBarCode&) {}},
        {"Fim", kFIM, {}, "C", std::nullopt, {}, [](CBarCode&) {}},
    };
}

class SymbologyPagesTest : public ::testing::TestWithParam<SymbologyCase> {};

// Edits a bar code through the sheet, then prints the object found in the label afterwards. The
// print is either decoded or compared with a bar code that never went through the pages.
TEST_P(SymbologyPagesTest, OptionsAndDataSetOnThePagesPrintAsTheNewData) {
    const SymbologyCase& c = GetParam();
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
    // Starts with the data "1", which no case uses, so finding c.data later proves that the typed
    // text arrived.
    auto* code = static_cast<CBarCode*>(testsupport::AddData(label, testsupport::BarCode(c.symbology), "1", 0, 0));
    // Wide enough modules for a reader at print resolution.
    code->densityFormat = CBarCode::kMils;
    // 15 mils at 300 dpi is 4.5 dots for a narrow bar. Density and height are repeated on the
    // reference below and must stay the same in both places.
    code->density = 15.0;
    code->height = 1080;
    // After the sheet closes the object is looked up by this id, so the checks look at what stands
    // in the label then and not at the earlier pointer.
    const int id = code->GetID();
    selection.Select(code);
    // The script has to be registered before Properties is called, because that call runs the
    // sheet modally and returns only once it has closed.
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        if (c.options) {
            // The options page is expected at the end of the sheet. The page id check below
            // reports a symbology for which that does not hold.
            const int last = sheet.GetPageCount() - 1;
            EXPECT_EQ(sheet.GetPage(last)->GetPageId(), kPageSymbologyOptions) << c.name;
            EXPECT_TRUE(sheet.SetActivePage(last));
            DialogDriver options(*sheet.GetPage(last));
            c.options(options);
        }
        // Moving to the Data page before OK means that the options must survive a page change and
        // be written together with the data.
        EXPECT_TRUE(sheet.SetActivePage(0));
        DialogDriver(*sheet.GetPage(0)).SetText(CDataPropPage::IDC_VALUE, c.data);
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr), fw::IDOK) << c.name;
    auto* edited = dynamic_cast<CBarCode*>(label.GetObject(id));
    ASSERT_TRUE(edited);
    // Read through the label's data source, so the text that is printed is the stored one and not
    // the text of the case.
    const QString printed = label.GetDataSource(edited)->GetData();
    EXPECT_EQ(printed, c.data);
    const QImage image = PrintSymbol(*edited, printed);
    if (c.format) {
        EXPECT_EQ(Decode(image, *c.format), c.expected) << c.name;
        return;
    }
    // Made by the factory and kept outside the label. It gets the same density and height and its
    // options set directly, so a difference in the image points to what the pages wrote.
    std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(testsupport::BarCode(c.symbology));
    auto* reference = static_cast<CBarCode*>(made.get());
    reference->densityFormat = CBarCode::kMils;
    reference->density = 15.0;
    reference->height = 1080;
    c.reference(*reference);
    // QImage compares size and pixels, so one shifted bar or a different width fails.
    EXPECT_EQ(image, PrintSymbol(*reference, c.data)) << c.name;
}

// GoogleTest takes the case name as part of the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Symbologies, SymbologyPagesTest, ::testing::ValuesIn(SymbologyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Two bar codes differ in check digit, type and gap but share a ratio. The page has to leave all
// of these blank, and OK has to write only the bearer bar settings, in one undo step.
TEST(SymbologyOptionsPages, MixedOptionsShowNothingAndOnlyWhatIsChangedIsWritten) {
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
    auto* a = static_cast<BC2Of5*>(testsupport::AddData(label, testsupport::BarCode(k2Of5), "1234", 0, 0));
    auto* b = static_cast<BC2Of5*>(testsupport::AddData(label, testsupport::BarCode(k2Of5), "5678", 0, -2000));
    a->checkDigit = 0;
    b->checkDigit = 1;
    a->type = 0;
    b->type = 1;
    a->ratio = 2.2; // none of the list's ratios
    b->ratio = 2.2;
    a->icgSize = 3;
    b->icgSize = 4;
    selection.SelectList({a, b});
    // Taken after the fields were set directly, so it is the state that the undo at the end must
    // bring back.
    const testsupport::LabelState before = testsupport::Capture(label);
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
        DialogDriver page(*sheet.GetPage(sheet.GetPageCount() - 1));
        EXPECT_EQ(page.CurSel(C2of5OptionsPage::IDC_CHECK_DIGIT), -1);
        // Blank for another reason than the check digit: both ratios are 2.2, but the list has no
        // such entry. OK must still leave 2.2 in place.
        EXPECT_EQ(page.CurSel(C2of5OptionsPage::IDC_RATIO), -1);
        // The types are 0 and 1, so neither radio button may be set.
        EXPECT_EQ(page.Check(C2of5OptionsPage::IDC_INTERLEAVED), 0);
        EXPECT_EQ(page.Check(C2of5OptionsPage::IDC_INDUSTRIAL), 0);
        EXPECT_FALSE(page.Enabled(C2of5OptionsPage::IDC_CHECK_DIGIT)); // mixed type
        EXPECT_EQ(page.Text(C2of5OptionsPage::IDC_GAP), QString());
        // Out of range is refused with the range message and keeps the sheet open.
        page.SetText(C2of5OptionsPage::IDC_BEARER_SIZE, "11");
        // Click is used where the sheet is expected to stay open, so that the script can go on.
        // Press supplies the return value that ends the script.
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        page.SetText(C2of5OptionsPage::IDC_BEARER_SIZE, "2");
        page.SetCheck(C2of5OptionsPage::IDC_PRINT_BEARER, 1);
        return d.Press(fw::IDOK);
    });
    ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
    EXPECT_EQ(selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr), fw::IDOK);
    // Exactly one message: the second OK passes although the gap, ratio and check digit are still
    // blank.
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{fw::AFX_IDP_PARSE_REAL_RANGE});
    EXPECT_EQ(a->printBB, 1);
    EXPECT_EQ(b->printBB, 1);
    EXPECT_EQ(a->checkDigit, 0);
    EXPECT_EQ(b->checkDigit, 1);
    EXPECT_EQ(a->type, 0);
    EXPECT_EQ(b->type, 1);
    EXPECT_EQ(a->ratio, 2.2);
    EXPECT_EQ(a->icgSize, 3);
    EXPECT_EQ(b->icgSize, 4);
    // Both bar codes were changed by one OK, and that makes a single undo entry.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(testsupport::Capture(label), before);
}

// A MaxiCode at an angle the list lacks keeps it through OK. A postal code with letters in mode 2
// and a country code of 0 each keep the sheet open until they are corrected.
TEST(SymbologyOptionsPages, TwoDimensionalPagesKeepOddAnglesAndRefuseWhatTheEngineWouldNot) {
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
    auto* maxi = static_cast<CMaxiCode*>(testsupport::AddData(label, testsupport::BarCode(kMaxiCode), "1", 0, 0));
    maxi->SetRotation(45.0f);
    maxi->mode = 2; // a numeric postal code
    selection.Select(maxi);
    ms.OnMessage(CMaxicodeOptionsPage::kMsgPostalCodeRefused, fw::IDOK);
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        const int last = sheet.GetPageCount() - 1;
        EXPECT_TRUE(sheet.SetActivePage(last));
        DialogDriver page(*sheet.GetPage(last));
        EXPECT_EQ(page.CurSel(CMaxicodeOptionsPage::IDC_ROTATION), -1); // 45 degrees is none of the list
        page.SetText(CMaxicodeOptionsPage::IDC_POSTAL_CODE, "AB123");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        // The postal code is now accepted, so the next OK gets as far as the country code and is
        // refused there.
        page.SetText(CMaxicodeOptionsPage::IDC_POSTAL_CODE, "123456789");
        page.SetText(CMaxicodeOptionsPage::IDC_COUNTRY_CODE, "0");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        page.SetText(CMaxicodeOptionsPage::IDC_COUNTRY_CODE, "276");
        return d.Press(fw::IDOK);
    });
    ms.OnMessage(fw::AFX_IDP_PARSE_INT_RANGE, fw::IDOK);
    EXPECT_EQ(selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr), fw::IDOK);
    // The order shows that each refused OK raised one message, first for the postal code and then
    // for the country code.
    EXPECT_EQ(ms.MessageIds(),
              (std::vector<unsigned>{CMaxicodeOptionsPage::kMsgPostalCodeRefused, fw::AFX_IDP_PARSE_INT_RANGE}));
    // The page could not show 45 degrees, and the blank list must not be written back as some
    // listed angle.
    EXPECT_EQ(maxi->GetRotation(), 45.0f);
    EXPECT_EQ(maxi->postalCode, "123456789");
    EXPECT_EQ(maxi->countryCode, 276);
}

} // namespace
