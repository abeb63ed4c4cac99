// The bar-code and text Data pages reach the database dialogs and the prompt options: "Drop DB Data..." puts
// a picked cell into the constant, "Data type options..." of a database field chooses its column, and
// "Prompt Options..." (open once "Prompt at Print-Time" is checked) sets the source's prompt format.

#include "tests/support/LabelFixture.h"
#include "tests/support/StockDatabase.h"

#include "datasources/database/CDBSourceDlg.h"
#include "datasources/database/CDropDataDlg.h"
#include "datasources/database/CEasyRowSelectListCtrl.h"
#include "datasources/prompts/CPromptOptionsDlg.h"
#include "framework/core/registry.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "qvd32/label/TDataSources.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// The ids both Data pages share.
constexpr int kPageValue = 1001;
constexpr int kPageDropDbData = 1076;
constexpr int kPagePromptOptions = 1077;
constexpr int kPageDataTypeOptions = 1138;
constexpr int kPagePrompt = 1139;

// The parameter is the kind of object put on the label, so each TEST_P body runs against the Data
// page of either kind. A test adds and selects an object, scripts the dialog that a page button
// opens, and then calls OpenSheet, which runs the property sheet to its end.
class DataPagesReachDatabase : public ::testing::TestWithParam<quint16> {
protected:
    void SetUp() override {
        fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
        // The stock database is created inside this directory, so without it the rest of the setup
        // has nothing to work on.
        ASSERT_TRUE(dir.isValid());
        label.GetDataSources()->Add(std::make_unique<TDataSource>(
            QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + stockdb::MakeStock(dir)));
    }
    void TearDown() override { fw::reg::OverrideForTests({}); }
    // Runs the property sheet on the current selection and hands user two drivers: page for the
    // controls of the first page, sheet for the buttons that close it. The handler holds a
    // reference to user, so it is good only during this call, and each call registers its own. The
    // sheet's answer is returned.
    int OpenSheet(const std::function<int(DialogDriver& page, DialogDriver& sheet)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            CPropInterface* page = d.Dialog<CObjPropSheet>().GetPage(0);
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // lambda has to return an int. The next line ends the sheet instead of using a null
            // page.
            EXPECT_TRUE(page);
            if (!page) return d.Press(fw::IDCANCEL);
            DialogDriver pageDriver(*page);
            return user(pageDriver, d);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }

    // Declared first and therefore destroyed last, so the database file outlives the label that
    // refers to it.
    QTemporaryDir dir;
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    fw::test::ModalScript ms;
};

TEST_P(DataPagesReachDatabase, DropDbDataPutsThePickedCellIntoTheConstant) {
    CLabelObj* object = testsupport::AddData(label, GetParam(), QStringLiteral("A1"), 0, 0);
    selection.Select(object);
    ms.On<CDropDataDlg>([](DialogDriver& d) {
        // Parts ordered by Code: A1 Anchor, B2 Bolt, C3 Clamp.
        d.Dialog<CDropDataDlg>().Grid()->OnLButtonDown(1, 0);
        return d.Press(fw::IDOK);
    });
    const int result = OpenSheet([](DialogDriver& page, DialogDriver& sheet) {
        // The prompt box is still unchecked, which keeps the options button disabled.
        EXPECT_FALSE(page.Enabled(kPagePromptOptions));
        page.Click(kPageDropDbData);
        // Rows count from 0, so the click on row 1 picks B2. The value shows on the page at once,
        // before the sheet is confirmed.
        EXPECT_EQ(page.Text(kPageValue), "B2");
        return sheet.Press(fw::IDOK);
    });
    ASSERT_EQ(result, fw::IDOK);
    // Fetched from the label again, so the check does not rely on the earlier object pointer after
    // the sheet has been applied.
    EXPECT_EQ(label.GetDataSource(label.GetAllLabelObjs().front())->GetData(), "B2");
}

TEST_P(DataPagesReachDatabase, DataTypeOptionsChoosesTheDatabaseColumn) {
    CLabelObj* object = testsupport::AddData(label, GetParam(), QStringLiteral("A1"), 0, 0);
    // Swaps the constant for a database field under the id the object is already bound to, so the
    // object itself needs no change.
    label.ReplaceDataSource(label.GetDataSource(object)->GetID(), stockdb::Field(QStringLiteral("Code")));
    selection.Select(object);
    ms.On<CDBSourceDlg>([](DialogDriver& d) {
        EXPECT_EQ(d.Text(CDBSourceDlg::IDC_FIELD), "Code");
        d.SelectString(CDBSourceDlg::IDC_FIELD, "Name");
        return d.Press(fw::IDOK);
    });
    const int result = OpenSheet([](DialogDriver& page, DialogDriver& sheet) {
        // Dropping a picked cell is for constants; with a database field the button is disabled
        // and the data type options take its place.
        EXPECT_FALSE(page.Enabled(kPageDropDbData));
        page.Click(kPageDataTypeOptions);
        return sheet.Press(fw::IDOK);
    });
    ASSERT_EQ(result, fw::IDOK);
    const auto* field = dynamic_cast<const CDBSource*>(label.GetDataSource(label.GetAllLabelObjs().front()));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDataField(), "Name");
    // Choosing another column also replaces the field's displayed data, which now reads as the
    // column's name.
    EXPECT_EQ(field->GetData(), "Name");
}

TEST_P(DataPagesReachDatabase, PromptOptionsSetThePromptFormat) {
    CLabelObj* object = testsupport::AddData(label, GetParam(), QStringLiteral("12345"), 0, 0);
    selection.Select(object);
    ms.On<CPromptOptionsDlg>([](DialogDriver& d) {
        d.SelectString(CPromptOptionsDlg::IDC_FORMAT, "Digits");
        return d.Press(fw::IDOK);
    });
    const int result = OpenSheet([](DialogDriver& page, DialogDriver& sheet) {
        // The box has to be checked before the click below, since it is what enables the options
        // button.
        page.SetCheck(kPagePrompt, 1);
        page.Click(kPagePromptOptions);
        return sheet.Press(fw::IDOK);
    });
    ASSERT_EQ(result, fw::IDOK);
    const CDataSource* source = label.GetDataSource(label.GetAllLabelObjs().front());
    EXPECT_TRUE(source->GetPromptAtPrint());
    EXPECT_EQ(source->GetPromptFieldFormat().GetName(), "Digits");
    // The name alone would not prove that the format works, so a value with a letter in it must be
    // turned down.
    EXPECT_FALSE(source->GetPromptFieldFormat().IsValid(QStringLiteral("12a")));
}

// The picture and rich-text sheets, whose Data pages have no Drop DB Data or Prompt Options.
class PictureAndRichTextPagesReachDatabase : public DataPagesReachDatabase {};

// TEST_F supplies no parameter, so GetParam must not be called here. The kinds are looped over
// instead, with the setup and OpenSheet inherited from the parameterized fixture.
TEST_F(PictureAndRichTextPagesReachDatabase, DataTypeOptionsChoosesTheDatabaseColumn) {
    for (const quint16 kind : {quint16(kKindPicture), quint16(kKindRichText)}) {
        SCOPED_TRACE(kind);
        CLabelObj* object = testsupport::AddData(label, kind, QStringLiteral("A1"), 0, 0);
        label.ReplaceDataSource(label.GetDataSource(object)->GetID(), stockdb::Field(QStringLiteral("Code")));
        selection.Select(object);
        ms.On<CDBSourceDlg>([](DialogDriver& d) {
            d.SelectString(CDBSourceDlg::IDC_FIELD, "Name");
            return d.Press(fw::IDOK);
        });
        const int result = OpenSheet([](DialogDriver& page, DialogDriver& sheet) {
            EXPECT_TRUE(page.Enabled(kPageDataTypeOptions));
            page.Click(kPageDataTypeOptions);
            return sheet.Press(fw::IDOK);
        });
        ASSERT_EQ(result, fw::IDOK);
        // Looked up by the object's id, not through front(): both rounds share one label, so in
        // the second round the first object is still the picture.
        const auto* field = dynamic_cast<const CDBSource*>(label.GetDataSource(object->GetID()));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetDataField(), "Name");
    }
}

// Runs the three TEST_P bodies once per kind, six tests in all. A bar code's parameter combines
// the kind with its symbology in one number, and the last argument gives the tests readable
// suffixes.
INSTANTIATE_TEST_SUITE_P(Kinds, DataPagesReachDatabase,
                         ::testing::Values(quint16(kKindText), quint16(kKindBarCode | kCode128)),
                         [](const auto& info) { return std::string(info.param == kKindText ? "Text" : "BarCode"); });

} // namespace
