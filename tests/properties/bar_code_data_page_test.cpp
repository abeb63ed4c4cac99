// The bar-code Data page as the user meets it on the sheet: the data check with its Correct and Ignore
// answers, the kind and symbology changes that replace sources and objects while the sheet is open, and
// what OK, Cancel and Undo leave behind, for one bar code and for several.

#include "tests/support/LabelFixture.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/controls/check_box.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "properties/barcode/CDataPropPage.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CEAN.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddData;
using testsupport::Capture;

// Joins a label, a selection, an undo stack and a modal script, the parts a property sheet needs.
// A test adds bar codes, selects them, and plays the user inside OpenSheet; what it compares
// afterwards is the label itself.
class BarCodeDataPageTest : public ::testing::Test {
protected:
    // Opens the sheet on the selection; user gets the Data page's driver and the sheet's.
    int OpenSheet(const std::function<int(CDataPropPage&, DialogDriver& page, DialogDriver& sheet)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto* page = dynamic_cast<CDataPropPage*>(d.Dialog<CObjPropSheet>().GetPage(0));
            EXPECT_TRUE(page);
            // The handler must return an int, which rules out a fatal assertion; cancelling ends
            // the sheet so that the test fails instead of going on with a null page.
            if (!page) return d.Press(fw::IDCANCEL);
            DialogDriver pageDriver(*page);
            return user(*page, pageDriver, d);
        });
        // Properties runs the sheet to its end before returning, so the handler may capture by
        // reference. The result is the closing button's id, or 0 after Cancel.
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    CBarCode* AddBarCode(int symbology, const QString& data) {
        return static_cast<CBarCode*>(AddData(label, testsupport::BarCode(symbology), data, 1440, -1440));
    }
    QString DataOf(const CLabelObj* object) const { return label.GetDataSource(object)->GetData(); }

    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

// The check runs when OK is pressed, as a second dialog on top of the sheet. Each case types data
// its symbology cannot encode and answers that dialog in both ways.
TEST_F(BarCodeDataPageTest, UnencodableDataAsksToCorrectOrIgnore) {
    struct Case {
        const char* what;
        int symbology;
        QString typed;
        unsigned message;
    };
    // For 400638133393 the digits weighted 1 and 3 in turn add up to 89, so the check digit is 1
    // and the final 2 is wrong. Code 39 has capital letters but no small ones.
    const Case cases[] = {
        {"letters in EAN-13", kEAN, "40063813339AB", 57472},
        {"wrong EAN-13 check digit", kEAN, "4006381333932", 57472},
        {"lower case in Code 39", kCode39, "abc", 57472},
    };
    for (const Case& c : cases) {
        label.ResetContents();
        // The starting data is valid for the symbology, so the error can come only from what is
        // typed later.
        CBarCode* code = AddBarCode(c.symbology, c.symbology == kEAN ? "4006381333931" : "ABC");
        selection.Select(code);
        int errorDialogs = 0;
        ms.On<CBCDataErrorDlg>([&](DialogDriver& d) {
            ++errorDialogs;
            EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_DATA), c.typed) << c.what;
            EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_MESSAGE), fw::Str(c.message)) << c.what;
            // Correct the first time, Ignore the second.
            return d.Press(errorDialogs == 1 ? fw::IDOK : fw::IDCANCEL);
        });
        const int result = OpenSheet([&](CDataPropPage&, DialogDriver& page, DialogDriver& sheet) {
            page.SetText(CDataPropPage::IDC_VALUE, c.typed);
            // Click returns to the handler so it can look at the sheet that stayed open, while the
            // value of Press below is what the handler hands back to end the sheet.
            sheet.Click(fw::IDOK);
            EXPECT_FALSE(sheet.IsEnded()) << c.what; // Correct: the sheet stays open on the Data page
            EXPECT_EQ(sheet.Dialog<CObjPropSheet>().GetActiveIndex(), 0);
            return sheet.Press(fw::IDOK); // Ignore: the data is kept
        });
        EXPECT_EQ(result, fw::IDOK) << c.what;
        EXPECT_EQ(errorDialogs, 2) << c.what;
        EXPECT_EQ(DataOf(label.GetAllLabelObjs().front()), c.typed) << c.what;
        // Empties the selection before the next round resets the label and builds a new bar code.
        selection.RemoveAll();
    }
}

// "letters" cannot be encoded in EAN, yet no error dialog is expected and no handler is registered
// for one. The typed text is still written to the source before the sheet closes with the wizard's
// id.
TEST_F(BarCodeDataPageTest, TheWizardButtonLeavesTheCheckToTheWizard) {
    CBarCode* code = AddBarCode(kEAN, "4006381333931");
    selection.Select(code);
    const int result = OpenSheet([](CDataPropPage&, DialogDriver& page, DialogDriver& sheet) {
        page.SetText(CDataPropPage::IDC_VALUE, "letters");
        return sheet.Press(CObjPropSheet::ID_WIZARD);
    });
    EXPECT_EQ(result, CObjPropSheet::ID_WIZARD);
    EXPECT_EQ(DataOf(code), "letters");
}

// Choosing a symbology puts a new object of another class in the label, under the same id. The
// test goes from Code 39 through Code 128 to EAN, so shared properties have to survive two
// replacements.
TEST_F(BarCodeDataPageTest, SymbologyReplacementKeepsWhatTheBarCodesShareAndUndoGivesTheFirstBack) {
    CBarCode* code = AddBarCode(kCode39, "4006381333931");
    code->SetBarHeight(1000);
    code->barColor = 0x0000FF;
    code->spaceColor = 0xEEFFEE;
    // Ids and position are noted now because the object behind the code pointer is replaced while
    // the sheet is open; from then on it is looked up by id.
    const int id = code->GetID();
    const int sourceId = label.GetDataSource(code)->GetID();
    const QPoint position = code->GetPosition();
    selection.Select(code);
    const testsupport::LabelState before = Capture(label);

    const int result = OpenSheet([&](CDataPropPage&, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CDataPropPage::IDC_SYMBOLOGY), QStringLiteral("Code 39"));
        page.SelectItemData(CDataPropPage::IDC_SYMBOLOGY, int(kCode128));
        // The replacement happens at the moment of choosing, not when OK is pressed, and the hint
        // text changes with it.
        EXPECT_TRUE(dynamic_cast<CCode128*>(label.GetObject(id)));
        EXPECT_EQ(page.Text(CDataPropPage::IDC_HINT), fw::Str(57483));
        page.SelectItemData(CDataPropPage::IDC_SYMBOLOGY, int(kEAN));
        EXPECT_EQ(page.Text(CDataPropPage::IDC_HINT), fw::Str(57492));
        return sheet.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    auto* ean = dynamic_cast<CEAN*>(label.GetObject(id));
    ASSERT_TRUE(ean);
    // The selection must point to the new object, otherwise later commands would work on the
    // replaced one.
    EXPECT_EQ(selection.GetObjects(), std::vector<CLabelObj*>{ean});
    EXPECT_EQ(label.GetDataSource(ean)->GetID(), sourceId);
    EXPECT_EQ(DataOf(ean), "4006381333931");
    EXPECT_EQ(ean->GetPosition(), position);
    EXPECT_EQ(ean->GetBarHeight(), 1000);
    EXPECT_EQ(ean->barColor, 0x0000FFu);
    EXPECT_EQ(ean->spaceColor, 0xEEFFEEu);
    // Two replacements in one sheet make one undo step, and undoing it brings back the original
    // Code 39 object, not the Code 128 in between.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
    EXPECT_TRUE(dynamic_cast<CCode39*>(label.GetObject(id)));
}

// Changing the kind swaps the data source and leaves the bar code object in place, so the code
// pointer stays usable throughout. Cancel must restore the first source even after two swaps.
TEST_F(BarCodeDataPageTest, KindChangesReplaceTheSourceAtOnceAndCancelPutsTheFirstBack) {
    CBarCode* code = AddBarCode(kCode128, "Kept text");
    selection.Select(code);
    const testsupport::LabelState before = Capture(label);
    const int result = OpenSheet([&](CDataPropPage& data, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CDataPropPage::IDC_VALUE), QStringLiteral("Kept text"));
        // Fixed text is edited on the page itself and has no options; for a serial number it is
        // the other way round, and the two controls swap their enabled state.
        EXPECT_TRUE(page.Enabled(CDataPropPage::IDC_VALUE));
        EXPECT_FALSE(page.Enabled(CDataPropPage::IDC_DATA_TYPE_OPTIONS));
        page.SelectItemData(CDataPropPage::IDC_DATA_TYPE, int(kSourceSerialNumber));
        EXPECT_EQ(data.kind, kSourceSerialNumber);
        EXPECT_TRUE(dynamic_cast<CSerialNumber*>(label.GetDataSource(code)));
        EXPECT_FALSE(page.Enabled(CDataPropPage::IDC_VALUE));
        EXPECT_TRUE(page.Enabled(CDataPropPage::IDC_DATA_TYPE_OPTIONS));
        page.SelectItemData(CDataPropPage::IDC_DATA_TYPE, int(kSourceDateTime));
        EXPECT_TRUE(dynamic_cast<CDateTime*>(label.GetDataSource(code)));
        return sheet.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(DataOf(code), "Kept text");
    // A cancelled sheet leaves no undo step, although the label was changed for a while.
    EXPECT_TRUE(undo.IsEmpty());
}

// The three bar codes differ in data, symbology, preamble and the update setting, so the page has
// no common value to show for these. Whatever the user does not touch must keep its separate value
// in each object.
TEST_F(BarCodeDataPageTest, SeveralBarCodesShowTheSharedValuesAndWriteOnlyTheChangedOnes) {
    CBarCode* a = AddBarCode(kCode128, "First");
    CBarCode* b = AddBarCode(kCode128, "Second");
    CBarCode* c = AddBarCode(kCode39, "THIRD");
    a->SetPreamble("P");
    label.GetDataSource(a)->SetUpdateOnFileOpen(true);
    selection.SelectList({a, b, c});
    const testsupport::LabelState before = Capture(label);

    const int cancelled = OpenSheet([](CDataPropPage&, DialogDriver& page, DialogDriver& sheet) {
        EXPECT_EQ(page.Text(CDataPropPage::IDC_VALUE), QString());
        EXPECT_FALSE(page.Enabled(CDataPropPage::IDC_VALUE));
        EXPECT_FALSE(page.Enabled(CDataPropPage::IDC_DATA_TYPE));
        EXPECT_FALSE(page.Enabled(CDataPropPage::IDC_PREAMBLE));
        EXPECT_EQ(page.CurSel(CDataPropPage::IDC_SYMBOLOGY), -1); // two symbologies
        // State 2 is the undetermined one: the setting was turned on for the first source alone.
        // The box has to be three-state to show it.
        EXPECT_EQ(page.Check(CDataPropPage::IDC_UPDATE_ON_OPEN), 2);
        auto* box = dynamic_cast<fw::CheckBox*>(page.dialog().GetDlgItem(CDataPropPage::IDC_UPDATE_ON_OPEN));
        EXPECT_TRUE(box && box->IsAuto3State());
        // The change is followed by Cancel, so it must not reach any of the three sources.
        page.SetCheck(CDataPropPage::IDC_UPDATE_ON_OPEN, 0);
        return sheet.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Capture(label), before);

    // OK without a change is the risky case: writing the displayed blanks back would wipe the
    // three different data values.
    const int result = OpenSheet([](CDataPropPage&, DialogDriver&, DialogDriver& sheet) {
        return sheet.Press(fw::IDOK); // nothing changed
    });
    EXPECT_EQ(result, fw::IDOK);
    EXPECT_EQ(Capture(label), before);

    // Now one setting is changed, and it reaches all three sources while data, preambles and
    // symbologies stay as different as they were.
    OpenSheet([](CDataPropPage&, DialogDriver& page, DialogDriver& sheet) {
        page.SetCheck(CDataPropPage::IDC_UPDATE_ON_OPEN, 1);
        return sheet.Press(fw::IDOK);
    });
    for (CBarCode* code : {a, b, c})
        EXPECT_TRUE(label.GetDataSource(code)->GetUpdateOnFileOpen());
    EXPECT_EQ(DataOf(a), "First");
    EXPECT_EQ(DataOf(b), "Second");
    EXPECT_EQ(a->preamble, "P");
    EXPECT_EQ(b->preamble, "");
    EXPECT_TRUE(dynamic_cast<CCode39*>(c));
}

} // namespace
