// The Data pages of texts and bar codes open the date and time format dialog from "Data type options..."
// on the object's date and time source; the page's Current Value follows the picked format at once, and OK on
// the sheet leaves it in the label.

#include "tests/support/LabelFixture.h"

#include "datasources/datetime/CDateTimeDlg.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CDateTime.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

class DataTypeOptionsTest : public ::testing::Test {
protected:
    // Opens the object's sheet on its Data page (page 0), switches the kind and presses the options button.
    void PickDateFormatThroughDataPage(CLabelObj* object, int kindList, int optionsButton, int code) {
        selection.Select(object);
        ms.On<CDateTimeDlg>([code](DialogDriver& d) {
            d.SelectItemData(CDateTimeDlg::IDC_FORMATS, code);
            return d.Press(fw::IDOK);
        });
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            EXPECT_TRUE(d.Dialog<CObjPropSheet>().SetActivePage(0));
            DialogDriver page(*d.Dialog<CObjPropSheet>().GetPage(0));
            page.SelectItemData(kindList, int(kSourceDateTime));
            EXPECT_TRUE(page.Enabled(optionsButton));
            page.Click(optionsButton);
            // Current Value already shows the date in the picked format, not the constant the sheet opened on.
            constexpr int kCurrentValue = 1001;
            const auto* clock = dynamic_cast<const CDateTime*>(label.GetDataSource(object));
            EXPECT_TRUE(clock && clock->GetFormat() == code);
            if (clock) EXPECT_EQ(page.Text(kCurrentValue), clock->GetData(false));
            return d.Press(fw::IDOK);
        });
        EXPECT_EQ(selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr), fw::IDOK);
    }
    const CDateTime* ClockOf(int objectId) const {
        return dynamic_cast<const CDateTime*>(label.GetDataSource(label.GetObject(objectId)));
    }

    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(DataTypeOptionsTest, TextDataPageSetsTheDateFormat) {
    CLabelObj* text = testsupport::AddData(label, kKindText, QStringLiteral("x"), 0, 0);
    const int id = text->GetID();
    PickDateFormatThroughDataPage(text, CTextDataPage::IDC_DATA_TYPE, CTextDataPage::IDC_DATA_TYPE_OPTIONS, 9);
    ASSERT_TRUE(ClockOf(id));
    EXPECT_EQ(ClockOf(id)->GetFormat(), 9);
}

TEST_F(DataTypeOptionsTest, BarCodeDataPageSetsTheDateFormat) {
    CLabelObj* code = testsupport::AddData(label, testsupport::BarCode(kCode128), QStringLiteral("x"), 0, 0);
    const int id = code->GetID();
    PickDateFormatThroughDataPage(code, CDataPropPage::IDC_DATA_TYPE, CDataPropPage::IDC_DATA_TYPE_OPTIONS, 6);
    ASSERT_TRUE(ClockOf(id));
    EXPECT_EQ(ClockOf(id)->GetFormat(), 6);
}

} // namespace
