// With the wizards preference on, a new bar code, text or rich text made with its tool is edited in its data-object
// wizard instead of the property sheet: Finish keeps the object with the wizard's data, Cancel takes the
// creation back.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include "app/AppAccessors.h"
#include "app/controls/CAutoRichEditCtrl.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CRichText.h"
#include "view/CQuorviID32View.h"
#include "wizards/barcode/TBarCodeWizard.h"
#include "wizards/richtext/TRichTextWizard.h"
#include "wizards/text/TTextWizard.h"

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Runs the creation path of the view with the dialogs answered by a script. A test registers its
// dialog handlers in `ms` and then makes an object; the handlers drive the wizard or sheet from
// inside CreateFromRect, so they have to be in place before Drag is called. Drag returns the
// finished object, or null when the creation was taken back. What is left is then read from the
// document's label and the view's undo stack, which are both reached through `window`.
class CreationWizard : public testsupport::ServicesTest {
protected:
    // Drags the current tool over a rectangle of the view, as the mouse would.
    CLabelObj* Drag(int toolId) {
        // CreateFromRect gets no tool argument, so the tool has to be current before the call.
        tool = toolId;
        QRect rect(60, 40, 90, 50);
        // Converts `rect` in place from pixels of the view to label units.
        window.View().ClientRectToLabel(rect);
        // The far edges are left plus width and top plus height because QRect's right() and
        // bottom() lie one unit short: a QRect at 60 with width 90 has right() 149, not 150.
        fw::Rect points{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
        return window.View().CreateFromRect(points, true, true);
    }

    testsupport::LabelWindow window;
    fw::test::ModalScript ms;
};

TEST_F(CreationWizard, FinishKeepsTheNewObjectWithItsDataAndCancelTakesTheCreationBack) {
    // With the preference off the tool would open the property sheet, which this test does not
    // script.
    ASSERT_TRUE(prefs.enableWizards);
    ms.On<TBarCodeWizard>([](DialogDriver& d) {
        auto& wizard = d.Dialog<TBarCodeWizard>();
        // Three Next clicks lead to the data source page. The kind has to be chosen there before
        // the fourth, because it decides which page comes next.
        for (int page = 0; page < 3; ++page)
            d.Click(fw::ID_WIZNEXT);
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceSerialNumber);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver(*wizard.GetActivePage()).SetText(TWizSerialNumberPg::IDC_START, "42");
        return d.Press(fw::ID_WIZFINISH);
    });
    CLabelObj* code = Drag(ID_TOOL_BARCODE);
    ASSERT_NE(code, nullptr);
    auto* serial = dynamic_cast<CSerialNumber*>(window.Doc().GetLabel().GetDataSource(code));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->start, 42);
    // The creation and the wizard's edits together make up one undo step.
    EXPECT_EQ(window.View().undoStack.GetCount(), 1);

    // Counted with the bar code already on the label, so the cancelled text must bring the number
    // back to this and not to zero.
    const size_t objects = window.Doc().GetLabel().GetAllLabelObjs().size();
    ms.On<TTextWizard>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
    EXPECT_EQ(Drag(ID_TOOL_TEXT), nullptr);
    EXPECT_EQ(window.Doc().GetLabel().GetAllLabelObjs().size(), objects);
    EXPECT_EQ(window.View().undoStack.GetCount(), 1);
}

TEST_F(CreationWizard, TheSheetsWizardButtonGoesOnToTheWizardWhoseCancelTakesTheCreationBack) {
    prefs.enableWizards = 0;
    ms.On<CObjPropSheet>([this](DialogDriver& d) {
        CLabelObj* edited = d.Dialog<CObjPropSheet>().GetPage(0)->GetObjects().front();
        // Changes the data while the sheet is open, so that the later Cancel has an edit as well
        // as a creation to take back.
        window.Doc().GetLabel().GetDataSource(edited)->SetData(QStringLiteral("Typed"));
        // Ends the sheet with the wizard button's code; the text wizard scripted below then opens
        // within the same Drag call.
        return d.Press(CObjPropSheet::ID_WIZARD);
    });
    ms.On<TTextWizard>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
    const size_t objects = window.Doc().GetLabel().GetAllLabelObjs().size();
    EXPECT_EQ(Drag(ID_TOOL_TEXT), nullptr);
    EXPECT_EQ(window.Doc().GetLabel().GetAllLabelObjs().size(), objects);
    // Nothing was created earlier in this test, so a step left by the sheet or by the wizard would
    // show here.
    EXPECT_TRUE(window.View().undoStack.IsEmpty());
}

TEST_F(CreationWizard, ANewRichTextIsWrittenInItsWizardAndCancelTakesItBack) {
    ms.On<TRichTextWizard>([](DialogDriver& d) {
        auto& wizard = d.Dialog<TRichTextWizard>();
        d.Click(fw::ID_WIZNEXT);
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceConstant);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver(*wizard.GetRichTextPage()).SetText(TRichTextPg::IDC_EDITOR, "Handle with care");
        return d.Press(fw::ID_WIZFINISH);
    });
    auto* rich = dynamic_cast<CRichText*>(Drag(ID_TOOL_RICHTEXT));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->GetClipData(), "Handle with care");
    EXPECT_TRUE(window.Doc().GetLabel().GetDataSource(rich)->GetData().contains("Handle with care"));
    EXPECT_TRUE(window.Doc().IsModified());

    const size_t objects = window.Doc().GetLabel().GetAllLabelObjs().size();
    // Taken as a baseline after the first object, so the cancelled creation is judged by the
    // difference alone.
    const size_t steps = window.View().undoStack.GetCount();
    ms.On<TRichTextWizard>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
    EXPECT_EQ(Drag(ID_TOOL_RICHTEXT), nullptr);
    EXPECT_EQ(window.Doc().GetLabel().GetAllLabelObjs().size(), objects);
    EXPECT_EQ(window.View().undoStack.GetCount(), steps);
}

TEST_F(CreationWizard, TheWizardButtonOfTheSheetADoubleClickOpensGoesOnToTheWizard) {
    const auto writeRichText = [](const QString& text) {
        // The text is captured by value because the handler runs after writeRichText has returned
        // and its argument is gone.
        return [text](DialogDriver& d) {
            auto& wizard = d.Dialog<TRichTextWizard>();
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceConstant);
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(*wizard.GetRichTextPage()).SetText(TRichTextPg::IDC_EDITOR, text);
            return d.Press(fw::ID_WIZFINISH);
        };
    };
    ms.On<TRichTextWizard>(writeRichText("First"));
    auto* rich = dynamic_cast<CRichText*>(Drag(ID_TOOL_RICHTEXT));
    ASSERT_NE(rich, nullptr);
    // The double click below is sent with a default point, not one on the object, so the object is
    // selected beforehand.
    window.View().selection.Select(rich);

    ms.On<CObjPropSheet>([](DialogDriver& d) { return d.Press(CObjPropSheet::ID_WIZARD); });
    ms.On<TRichTextWizard>(writeRichText("Second"));
    window.View().OnLButtonDblClk(0, QPoint());
    // Reads the object through the selection again, so the check does not depend on `rich`
    // surviving the edit.
    EXPECT_EQ(dynamic_cast<CRichText*>(window.View().selection.GetFirst())->GetClipData(), "Second");
}

TEST_F(CreationWizard, ANewBarCodeKeepsItsDensityClickedAndTheDraggedWidthDragged) {
    // The wizard's Field Size reads the new symbol's width and writes it back on Finish: read before the sample
    // data was laid out, an empty symbol's width squeezed the bars of "12345678" to a fifth of their density.
    const auto finishOnTheConstant = [this](DialogDriver& d) {
        window.View().grab(); // the view paints behind the wizard, laying the new symbol out for its data
        for (int page = 0; page < 4; ++page)
            d.Click(fw::ID_WIZNEXT);
        return d.Press(fw::ID_WIZFINISH);
    };
    // The default bar code gives the density that a merely clicked one is expected to keep.
    const auto* prototype = dynamic_cast<const CBarCode*>(window.Doc().GetDefaultObject(kKindBarCode));
    ASSERT_NE(prototype, nullptr);

    ms.On<TBarCodeWizard>(finishOnTheConstant);
    tool = ID_TOOL_BARCODE;
    QRect at(60, 40, 100, 100);
    window.View().ClientRectToLabel(at);
    fw::Rect click{at.left(), at.top(), at.left() + at.width(), at.top() + at.height()};
    // The second argument is false for a click, where Drag passes true, so the size of this
    // rectangle must not stretch the bars.
    auto* clicked = dynamic_cast<CBarCode*>(window.View().CreateFromRect(click, false, true));
    ASSERT_NE(clicked, nullptr);
    EXPECT_NEAR(clicked->density, prototype->density, 0.01);

    ms.On<TBarCodeWizard>(finishOnTheConstant);
    auto* drawn = dynamic_cast<CBarCode*>(Drag(ID_TOOL_BARCODE));
    ASSERT_NE(drawn, nullptr);
    const QString data = window.Doc().GetLabel().GetDataSource(drawn)->GetCurrentData();
    // Lays the symbol out for its current data first, so that the bounding box measured below
    // belongs to that data.
    drawn->Layout(&data);
    fw::Point dragged{90, 0}; // the width Drag() drags, in pixels
    // The screen mapping is set before the conversion that uses it. At 96 dots per inch, 90 pixels
    // become 1350 twips and the tolerance of 15 twips is one pixel.
    SetScreenMappingDC();
    PixelsToTwips(dragged);
    EXPECT_NEAR(drawn->GetBoundingBox().Width(), dragged.x, 15);
}

} // namespace
