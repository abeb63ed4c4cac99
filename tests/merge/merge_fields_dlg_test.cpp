// "Merge Fields": the fields of a merge/link source with their separators, skip rule and strip rules; where
// a new field lands and which settings it takes ("Insert after current field"), Delete, the label-field
// picker, fields from a merge file, OK writing the list into the source and Cancel leaving the label as it
// was. Reached from the Data pages of texts and bar codes with the Merge/Link kind.

#include "MergeCsvFixture.h"

#include "tests/support/LabelFixture.h"

#include "datasources/merge/CMergeFieldsDlg.h"
#include "datasources/merge/CMergeFileFieldDlg.h"
#include "datasources/merge/CSelLblFieldDlg.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/picture/CImageDataPage.h"
#include "properties/richtext/CRichTextDlg.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/objects/CText.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// A label is filled with named texts and one text whose merge/link source joins three of them;
// handlers then work the dialog on that text, and the source is read back afterwards. List changes
// reach the source at the dialog's OK, which is why the tests look at the list widget inside the
// handler and at the source after it. The tests at the end build their own labels and reach the
// dialog through a property sheet, whose Cancel can still take the written list back.
class MergeFieldsDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is the name in lower case, so "Alpha" in a list is the source's name and not
        // its data. Delta stays out of the link below and serves as the field to add.
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) {
            auto source = testsupport::Constant(QString::fromLatin1(name).toLower());
            source->SetName(QString::fromLatin1(name));
            CLabelObj* text = testsupport::Add(label, kKindText, std::move(source));
            // These are the IDs of the data sources, not of the text objects, because a link's
            // fields refer to sources.
            ids.push_back(label.GetDataSource(text)->GetID());
        }
        auto link = std::make_unique<CMultiSource>();
        link->Create();
        CDataStripper trailOnly;
        trailOnly.mode = CDataStripper::kStripTrailMatching;
        trailOnly.trailChar = u'x';
        // The three fields differ on purpose: each has its own separator, B alone skips when empty
        // and C alone strips. A new field's settings then show which line they were copied from.
        link->AddField(ids[0], "A", 0, CDataStripper());
        link->AddField(ids[1], "B", CMultiSource::kSkipWhenEmpty, CDataStripper());
        link->AddField(ids[2], "C", 0, trailOnly);
        target = testsupport::Add<CDataObject>(label, kKindText, std::move(link));
    }
    // The source is looked up in the label at each call, so a check after the dialog sees what the
    // label holds by then. The target must have a merge/link source, as the cast result is used
    // without a test.
    const CMultiSource& Link() const { return *dynamic_cast<const CMultiSource*>(label.GetDataSource(target)); }
    // The order is that of the fields in the link, and an ID used by two fields appears twice.
    std::vector<int> LinkIds() const {
        std::vector<int> out;
        for (const auto& field : Link().GetFields())
            out.push_back(field.id);
        return out;
    }
    // The return value is the dialog's answer, which in these tests is the button the handler
    // pressed.
    int Edit(std::function<int(DialogDriver&)> user) {
        ms.On<CMergeFieldsDlg>(std::move(user));
        CMergeFieldsDlg dialog;
        dialog.SetObject(target, &label);
        return dialog.DoModal();
    }
    static QListWidget* Fields(DialogDriver& d) {
        return dynamic_cast<QListWidget*>(d.dialog().GetDlgItem(CMergeFieldsDlg::IDC_FIELDS));
    }
    // The label-field picker answers with the object named name.
    void PickFromLabel(const QString& name) {
        // name is captured by value because the handler runs after this function has returned. A
        // row is matched by the name followed by " - ", so a longer name that merely begins the
        // same way is not taken. If no row matches, nothing is selected here.
        ms.On<CSelLblFieldDlg>([name](DialogDriver& d) {
            auto* list = dynamic_cast<QListWidget*>(d.dialog().GetDlgItem(CSelLblFieldDlg::IDC_FIELD_LIST));
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text().startsWith(name + " - "))
                    d.SelectIndex(CSelLblFieldDlg::IDC_FIELD_LIST, row);
            return d.Press(fw::IDOK);
        });
    }

    CQVDLabel label;
    std::vector<int> ids;
    // Points at the object inside label, which keeps it; SetUp sets it anew for each test.
    CDataObject* target = nullptr;
    ModalScript ms;
};

TEST_F(MergeFieldsDlgTest, OpensOnTheFieldsAndShowsEachOnesRules) {
    Edit([&](DialogDriver& d) {
        QListWidget* list = Fields(d);
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Alpha");
        EXPECT_EQ(list->item(2)->text(), "Gamma");
        // "A" is the first field's separator, so the dialog opens with the first line selected.
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_SEPARATOR), "A");
        EXPECT_EQ(d.Check(CMergeFieldsDlg::IDC_INSERT_AFTER), 1);
        // The third line is the one with a strip rule, and just its trailing half is set.
        d.SelectIndex(CMergeFieldsDlg::IDC_FIELDS, 2);
        EXPECT_EQ(d.Check(CMergeFieldsDlg::IDC_STRIP_TRAILING), 1);
        EXPECT_EQ(d.Check(CMergeFieldsDlg::IDC_STRIP_LEADING), 0);
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_TRAIL_CHAR), "x");
        return d.Press(fw::IDCANCEL);
    });
}

TEST_F(MergeFieldsDlgTest, NewFieldsLandAfterTheSelectedFirstOrLastWithTheRightSettings) {
    // Registered once, this handler answers the picker at each of the three Add clicks below.
    PickFromLabel("Delta");
    const int answer = Edit([&](DialogDriver& d) {
        QListWidget* list = Fields(d);
        // After the selected second line, with its settings as last written back.
        d.SelectIndex(CMergeFieldsDlg::IDC_FIELDS, 1);
        // Beta is on row 1, so Delta lands on row 2 and takes over Beta's separator "B" and its
        // skip rule.
        d.Click(CMergeFieldsDlg::IDC_ADD);
        EXPECT_EQ(list->count(), 4);
        // A line just added from the label shows name, ID and layer, whereas the lines present at
        // opening show the name alone.
        EXPECT_EQ(list->item(2)->text(),
                  QStringLiteral("Delta - %1,").arg(ids[3]) + label.GetLayerNameForDataID(ids[3]));
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_SEPARATOR), "B");
        EXPECT_EQ(d.Check(CMergeFieldsDlg::IDC_SKIP_EMPTY), 1);
        // With no line selected (after Delete): appended with the defaults.
        d.Click(CMergeFieldsDlg::IDC_DELETE);
        // Delete removed the Delta line that was just added, so the three original fields are left
        // and no line is selected.
        EXPECT_EQ(list->count(), 3);
        d.Click(CMergeFieldsDlg::IDC_ADD);
        EXPECT_EQ(list->count(), 4);
        EXPECT_EQ(list->currentRow(), 3);
        // The box holds the escape text itself, eight characters with two backslashes, and not the
        // characters the escapes stand for.
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_SEPARATOR), "\\013\\010");
        EXPECT_EQ(d.Check(CMergeFieldsDlg::IDC_SKIP_EMPTY), 1);
        // Unchecked: first, with the first line's settings; the edit shown stays with the line it belongs to.
        d.SetText(CMergeFieldsDlg::IDC_SEPARATOR, "edited");
        // From here Add ignores the selected last line and inserts at the top. The separator typed
        // just before still belongs to that last line.
        d.SetCheck(CMergeFieldsDlg::IDC_INSERT_AFTER, 0);
        d.Click(CMergeFieldsDlg::IDC_ADD);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_SEPARATOR), "A");
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(answer, fw::IDOK);
    // Front insert, the three original fields, then the appended one: Delta's source appears at
    // both ends, so one source may be joined more than once.
    EXPECT_EQ(LinkIds(), (std::vector<int>{ids[3], ids[0], ids[1], ids[2], ids[3]}));
    // The appended Delta moved from row 3 to row 4 when the new line went in at the top, and its
    // edited separator moved with it. Beta moved from 1 to 2 in the same way and kept "B".
    EXPECT_EQ(Link().GetFieldInfo(4).separator, "edited");
    EXPECT_EQ(Link().GetFieldInfo(2).separator, "B");
}

TEST_F(MergeFieldsDlgTest, SelectingAfterDeleteCopiesNothingAndCancelWritesNothing) {
    // A copy, not a reference, so that it keeps the former values if the dialog writes into the
    // source.
    const std::vector<CMultiSource::tagFIELDINFO> before = Link().GetFields();
    Edit([&](DialogDriver& d) {
        d.SetText(CMergeFieldsDlg::IDC_SEPARATOR, "changed");
        // The separator typed for Alpha is still pending when its line goes. Selecting row 0 next
        // must not write "changed" into Beta, which has moved up into that row.
        d.Click(CMergeFieldsDlg::IDC_DELETE);
        d.SelectIndex(CMergeFieldsDlg::IDC_FIELDS, 0); // Beta now
        EXPECT_EQ(d.Text(CMergeFieldsDlg::IDC_SEPARATOR), "B");
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(Link().GetFields(), before);
}

TEST_F(MergeFieldsDlgTest, PickerRefusesOkWithoutASelection) {
    ms.OnMessage(32809, fw::IDOK);
    // Click is used for the refused OK so that the handler can go on and see that the dialog is
    // still open; Cancel then ends it.
    ms.On<CSelLblFieldDlg>([](DialogDriver& d) {
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        return d.Press(fw::IDCANCEL);
    });
    Edit([](DialogDriver& d) {
        d.Click(CMergeFieldsDlg::IDC_ADD);
        // A cancelled picker adds no line, so the three original fields remain.
        EXPECT_EQ(Fields(d)->count(), 3);
        return d.Press(fw::IDCANCEL);
    });
}

TEST_F(MergeFieldsDlgTest, FieldsFromAFileJoinAtOkAndLeaveWithCancel) {
    QTemporaryDir dir;
    const QString csv = mergetest::WriteBytes(dir.filePath("parts.csv"), "Code,Name\nA1,Ann\n");
    // Cancel comes first and must leave the link as it was; the OK round relies on that when it
    // expects four fields, the three original ones and the new one.
    for (const int button : {fw::IDCANCEL, fw::IDOK}) {
        SCOPED_TRACE(button);
        const size_t sourcesBefore = label.GetAllDataSources().size();
        ModalScript files;
        // This step answers the file chooser with the path of the CSV file.
        files.OnStep("file", [&](const std::any&) { return std::any(csv); });
        files.On<CMergeFileFieldDlg>([](DialogDriver& d) {
            d.Click(CMergeFileFieldDlg::IDC_ADD_FILE);
            // Row 1 is the second column, "Name"; its first value after the header line is "Ann".
            d.SelectIndex(CMergeFileFieldDlg::IDC_FIELDS, 1);
            return d.Press(fw::IDOK);
        });
        files.On<CMergeFieldsDlg>([&](DialogDriver& d) {
            // With this source kind chosen, Add opens the file field dialog scripted above instead
            // of the label-field picker.
            d.SelectItemData(CMergeFieldsDlg::IDC_SOURCE, 1);
            d.Click(CMergeFieldsDlg::IDC_ADD);
            EXPECT_EQ(label.GetAllDataSources().size(), sourcesBefore + 1) << "the file's source joins at once";
            // Named by its file and column, as the merge/link wizard names them, not "Field<n>".
            const QString line = Fields(d)->currentItem()->text();
            EXPECT_TRUE(line.startsWith("parts.csv::Name - ")) << line.toStdString();
            return d.Press(button);
        });
        CMergeFieldsDlg dialog;
        dialog.SetObject(target, &label);
        ASSERT_EQ(dialog.DoModal(), button);
        if (button == fw::IDCANCEL) {
            // Add had already put the file's source into the label, so Cancel has to remove it
            // again as well as drop the line.
            EXPECT_EQ(label.GetAllDataSources().size(), sourcesBefore);
            continue;
        }
        ASSERT_EQ(Link().GetNumFields(), 4);
        // The first line was selected at opening, so the new field went in after it, at index 1.
        const auto* file = dynamic_cast<const CFileSource*>(label.GetDataSource(Link().GetFieldInfo(1).id));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->GetFieldName(), "Name");
        // The label's name for the source carries the file name in front, while the source itself
        // knows just its column.
        EXPECT_EQ(label.GetFieldName(file->GetID()), "parts.csv::Name");
        EXPECT_EQ(file->GetFieldIndex(), 1);
        EXPECT_EQ(file->GetCurrentData(), "Ann");
    }
}

// The Data pages open it on the object's merge/link source; what it writes stays at the sheet's OK.
TEST(MergeFieldsFromDataPages, EveryDataPageEditsTheObjectsMergeLinkFields) {
    // Each row holds what differs between the pages: the controls to use and the separator a new
    // field starts with. Rich text begins with the RTF paragraph word, and the space after it is
    // part of the expected text.
    const struct {
        const char* name;
        quint16 kind;
        int kindList;
        int optionsButton;
        const char* separator; // of a new field
    } pages[] = {
        {"text", kKindText, CTextDataPage::IDC_DATA_TYPE, CTextDataPage::IDC_DATA_TYPE_OPTIONS, "\\013\\010"},
        {"Code 128", testsupport::BarCode(kCode128), CDataPropPage::IDC_DATA_TYPE, CDataPropPage::IDC_DATA_TYPE_OPTIONS,
         "\\013\\010"},
        {"rich text", kKindRichText, CRichTextDlg::IDC_DATA_TYPE, CRichTextDlg::IDC_DATA_TYPE_OPTIONS, "\\par "},
        {"picture", kKindPicture, CImageDataPage::IDC_DATA_TYPE, CImageDataPage::IDC_DATA_TYPE_OPTIONS, "\\013\\010"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        CQVDLabel label;
        TSelectList selection;
        TUndoStack undo;
        auto named = testsupport::Constant("joined");
        named->SetName("Source");
        testsupport::Add(label, kKindText, std::move(named));
        CLabelObj* object = testsupport::AddData(label, p.kind, "x", 0, -1440);
        // The ID is kept so that the object can be looked up in the label again once the sheet has
        // closed.
        const int objectId = object->GetID();
        selection.Select(object);
        ModalScript ms;
        // Three dialogs nest here: the sheet opens the fields dialog, which opens this picker. The
        // order of registration doesn't matter, because none of the handlers runs before
        // Properties is called below.
        ms.On<CSelLblFieldDlg>([](DialogDriver& d) {
            d.SelectIndex(CSelLblFieldDlg::IDC_FIELD_LIST, 0);
            return d.Press(fw::IDOK);
        });
        ms.On<CMergeFieldsDlg>([](DialogDriver& d) {
            d.Click(CMergeFieldsDlg::IDC_ADD);
            return d.Press(fw::IDOK);
        });
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            EXPECT_TRUE(d.Dialog<CObjPropSheet>().SetActivePage(0));
            // The controls belong to the page, not to the sheet, so the page gets a driver of its
            // own.
            DialogDriver page(*d.Dialog<CObjPropSheet>().GetPage(0));
            // Switching to the merge/link kind is what gives the options button something to edit;
            // the click after it depends on this choice.
            page.SelectItemData(p.kindList, int(kSourceLink));
            EXPECT_TRUE(page.Enabled(p.optionsButton));
            page.Click(p.optionsButton);
            // The text, bar-code and picture pages' Current Value shows the joined field before the sheet closes.
            constexpr int kCurrentValue = 1001;
            if (p.kind != kKindRichText) EXPECT_EQ(page.Text(kCurrentValue), "joined");
            return d.Press(fw::IDOK);
        });
        EXPECT_EQ(selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr), fw::IDOK);
        const auto* link = dynamic_cast<const CMultiSource*>(label.GetDataSource(label.GetObject(objectId)));
        // The object began with other data, so a merge/link source here shows that the kind chosen
        // on the page was kept at OK.
        ASSERT_TRUE(link);
        ASSERT_EQ(link->GetNumFields(), 1);
        EXPECT_EQ(link->GetFieldInfo(0).separator, QString::fromLatin1(p.separator));
        if (p.kind != kKindPicture) EXPECT_EQ(link->GetCurrentData(), "joined");
    }
}

} // namespace

namespace {

// The dialog writes into the source at its OK; a Cancel of the sheet afterwards gives the former fields back.
TEST(MergeFieldsFromDataPages, CancellingTheSheetPutsTheFormerFieldsBack) {
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    auto named = testsupport::Constant("joined");
    named->SetName("Source");
    const int sourceId = label.GetDataSource(testsupport::Add(label, kKindText, std::move(named)))->GetID();
    auto link = std::make_unique<CMultiSource>();
    link->Create();
    link->AddField(sourceId, "\\013\\010", 0, CDataStripper());
    CLabelObj* object = testsupport::Add(label, kKindText, std::move(link));
    const int objectId = object->GetID();
    // Taken before the sheet opens, so the comparison at the end covers the captured label state
    // and not just the number of fields.
    const testsupport::LabelState before = testsupport::Capture(label);
    selection.Select(object);
    ModalScript ms;
    // Deleting the single field and pressing OK writes an empty list into the source.
    ms.On<CMergeFieldsDlg>([](DialogDriver& d) {
        d.Click(CMergeFieldsDlg::IDC_DELETE);
        return d.Press(fw::IDOK);
    });
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        EXPECT_TRUE(d.Dialog<CObjPropSheet>().SetActivePage(0));
        DialogDriver(*d.Dialog<CObjPropSheet>().GetPage(0)).Click(CTextDataPage::IDC_DATA_TYPE_OPTIONS);
        // Zero fields while the sheet is still open shows that the change did reach the label.
        // Without this check the test would also pass if the dialog had written nothing.
        EXPECT_EQ(dynamic_cast<const CMultiSource*>(label.GetDataSource(label.GetObject(objectId)))->GetNumFields(), 0);
        return d.Press(fw::IDCANCEL);
    });
    selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    EXPECT_EQ(testsupport::Capture(label), before);
}

} // namespace
