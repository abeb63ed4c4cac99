// "Merge File Field": the label's merge files by short name, one settings entry per file shared by its
// sources, File Info's record browser applied to every source of the file, Add Fields' objects (one per
// field 720 twips apart, or one for all) as one undo step, the CSV check, and Cancel taking back what Replace
// File and Add Fields did. Merge File Info (F7) runs it on the label: whatever the dialog did is one undo step.

#include "MergeCsvFixture.h"

#include "tests/support/LabelFixture.h"
#include "tests/support/LabelWindow.h"

#include "datasources/merge/CAddMergeFieldsDlg.h"
#include "datasources/merge/CMergeFileFieldDlg.h"
#include "datasources/merge/FileBrowseDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoStack.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Handlers act on the dialog in two settings: given a label's file sources and an undo stack it
// edits the files in use, and given just a label it picks one field. Replace File and Add Fields
// change the label while the dialog is open, so Cancel has to undo them, whereas the record
// settings reach the sources through ApplyFileSources afterwards. The command tests at the end run
// the same dialog from a document window and check that all of this becomes a single undo step.
class MergeFileFieldDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both files have the same three columns, so sources mapped to one can be moved to the
        // other by Replace File.
        csv =
            mergetest::WriteBytes(dir.filePath("parts.csv"), "Code,Name,City\nA1,Ann,Oslo\nB2,Bob,Rome\nC3,Cy,Bonn\n");
        other = mergetest::WriteBytes(dir.filePath("other.csv"), "Code,Name,City\nZ9,Zoe,Nice\n");
    }
    // Returns the new source's ID. The field name and index must describe the same column of the
    // file, counted from 0: "City" goes with 2.
    int AddFileSource(const QString& path, const QString& field, int index) {
        auto source = std::make_unique<CFileSource>();
        source->Create(0, path, field, index);
        return label.AddDataSource(std::move(source), false);
    }
    // Collects the sources afresh at each call. The pointers belong to the label and are good for
    // as long as it keeps those sources.
    std::vector<CDataSource*> FileSources() const {
        std::vector<CDataSource*> files;
        for (CDataSource* source : label.GetAllDataSources())
            if (dynamic_cast<CFileSource*>(source)) files.push_back(source);
        return files;
    }
    // Sources must be added to the label before this call, as the list is taken here. Pass keep
    // when the dialog is needed after it closes, to apply its settings or ask what it changed;
    // otherwise a local one is used and is gone on return.
    int RunFileInfoMode(std::function<int(DialogDriver&)> user, CMergeFileFieldDlg* keep = nullptr) {
        ms.On<CMergeFileFieldDlg>(std::move(user));
        CMergeFileFieldDlg local;
        CMergeFileFieldDlg& dialog = keep ? *keep : local;
        dialog.SetFileSources(&label, FileSources());
        dialog.SetUndoStack(&undo);
        return dialog.DoModal();
    }

    QTemporaryDir dir;
    QString csv;
    QString other;
    CQVDLabel label;
    TUndoStack undo;
    ModalScript ms;
};

TEST(MergeFileFieldDlgNames, ListsTheNameAfterTheLastSeparator) {
    // The doubled backslashes are single ones in the path. Both kinds of separator are accepted
    // whatever the platform, and a name without either comes back whole.
    EXPECT_EQ(CMergeFileFieldDlg::ShortName("C:\\data\\list.csv"), "list.csv");
    EXPECT_EQ(CMergeFileFieldDlg::ShortName("/srv/data/list.csv"), "list.csv");
    EXPECT_EQ(CMergeFileFieldDlg::ShortName("list.csv"), "list.csv");
}

TEST_F(MergeFileFieldDlgTest, SourcesOfOneFileShareOneEntryAndFileInfoReachesThemAll) {
    AddFileSource(csv, "Code", 0);
    // The whole path is put in upper case and then its directory part is restored, so just the
    // file name differs: parts.csv becomes PARTS.CSV.
    AddFileSource(csv.toUpper().replace(dir.path().toUpper(), dir.path()), "City", 2); // same file, other case
    ms.On<FileBrowseDlg>([](DialogDriver& d) {
        EXPECT_EQ(d.Text(FileBrowseDlg::IDC_RECORD), "2"); // start record 1: the first after the names
        // One step goes from 2 to 3 in the box, which is start record 2 for both sources below.
        d.Click(FileBrowseDlg::IDC_FORWARDS);
        d.Click(FileBrowseDlg::IDC_USE_FIELD);
        return d.Press(fw::IDOK);
    });
    CMergeFileFieldDlg dialog;
    const int answer = RunFileInfoMode(
        [](DialogDriver& d) {
            // Two sources went in, and their paths differ in case alone, so they must fold into
            // one entry.
            EXPECT_EQ(d.Dialog<CMergeFileFieldDlg>().GetMergeInfo().size(), 1u);
            auto* files = dynamic_cast<QListWidget*>(d.dialog().GetDlgItem(CMergeFileFieldDlg::IDC_FILES));
            EXPECT_EQ(files->count(), 1);
            EXPECT_EQ(files->item(0)->text(), "parts.csv");
            auto* fields = dynamic_cast<QListWidget*>(d.dialog().GetDlgItem(CMergeFileFieldDlg::IDC_FIELDS));
            // The list comes from the file's header line: it has three columns although the
            // label's sources use two of them.
            EXPECT_EQ(fields->count(), 3);
            EXPECT_TRUE(d.Visible(CMergeFileFieldDlg::IDC_FILE_INFO));
            d.Click(CMergeFileFieldDlg::IDC_FILE_INFO);
            return d.Press(fw::IDOK);
        },
        &dialog);
    ASSERT_EQ(answer, fw::IDOK);
    // This call hands the entry's settings to the sources, which is why the dialog object has to
    // outlive DoModal.
    EXPECT_TRUE(dialog.ApplyFileSources(FileSources()));
    for (const CDataSource* source : FileSources()) {
        const auto* file = dynamic_cast<const CFileSource*>(source);
        EXPECT_EQ(file->GetStartRecord(), 2);
        EXPECT_EQ(file->GetRepeatType(), CFileSource::kRepeatFromField);
    }
}

TEST_F(MergeFileFieldDlgTest, AddFieldsMakesOneObjectPerFieldOrOneForAllAsOneUndoStep) {
    // combine decides between one object with three fields and three objects with one field each.
    // The bar code kind is the general kind joined with the symbology bits.
    const struct {
        const char* name;
        bool combine;
        int typeButton;
        quint16 kind;
    } cases[] = {
        {"texts", false, CAddMergeFieldsDlg::IDC_AS_TEXT, kKindText},
        {"combined", true, CAddMergeFieldsDlg::IDC_AS_TEXT, kKindText},
        {"bar codes", false, CAddMergeFieldsDlg::IDC_AS_BAR_CODE, quint16(kKindBarCode | quint16(kCode39))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty label and undo stack, since the counts below are
        // absolute. The file source has to be added after the reset, which would otherwise take it
        // away.
        label.ResetContents();
        undo.Clear();
        AddFileSource(csv, "Code", 0);
        // This state holds the file source and no objects; it is what undo has to bring back.
        const testsupport::LabelState before = testsupport::Capture(label);
        ModalScript script;
        script.On<CAddMergeFieldsDlg>([&](DialogDriver& d) {
            if (c.combine) d.SetCheck(CAddMergeFieldsDlg::IDC_COMBINE, 1);
            d.Click(c.typeButton);
            return d.Press(fw::IDOK);
        });
        script.On<CMergeFileFieldDlg>([](DialogDriver& d) {
            d.Click(CMergeFileFieldDlg::IDC_ADD_FIELDS);
            return d.Press(fw::IDOK);
        });
        CMergeFileFieldDlg dialog;
        dialog.SetFileSources(&label, FileSources());
        dialog.SetUndoStack(&undo);
        ASSERT_EQ(dialog.DoModal(), fw::IDOK);
        const std::vector<CLabelObj*> objects = label.GetAllLabelObjs();
        // The file has three columns, and all of them are added though the label used just "Code"
        // before.
        ASSERT_EQ(objects.size(), c.combine ? 1u : 3u);
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i]->GetKind(), c.kind);
            const auto* link = dynamic_cast<const CMultiSource*>(label.GetDataSource(objects[i]));
            ASSERT_TRUE(link);
            ASSERT_EQ(link->GetNumFields(), c.combine ? 3 : 1);
            for (int f = 0; f < link->GetNumFields(); ++f) {
                const auto* file = dynamic_cast<const CFileSource*>(label.GetDataSource(link->GetFieldInfo(f).id));
                ASSERT_TRUE(file);
                // In the combined object the field's position gives the column, otherwise the
                // object's position does: "City" is field 2 of the one object, or the single field
                // of object 2.
                EXPECT_EQ(file->GetFieldIndex(), c.combine ? f : int(i));
                EXPECT_EQ(label.GetFieldName(file->GetID()), "parts.csv::" + file->GetFieldName());
                EXPECT_EQ(link->GetFieldInfo(f).separator, "\\013\\010");
            }
            // The first object has no predecessor to measure from. The tops decrease by 720 from
            // one object to the next, so with the first at 0 the others would be at -720 and
            // -1440.
            if (i > 0) {
                EXPECT_EQ(objects[i - 1]->GetBoundingBox().top - objects[i]->GetBoundingBox().top, 720);
            }
        }
        ASSERT_EQ(undo.GetCount(), 1);
        // Pop hands the step over to the test, which then runs it on the label directly.
        std::unique_ptr<TUndoOp> step = undo.Pop();
        EXPECT_EQ(step->GetDescription(), "Add Label Fields");
        step->Undo(label);
        EXPECT_EQ(testsupport::Capture(label), before) << "undo takes the objects and their sources out";
    }
}

TEST_F(MergeFileFieldDlgTest, CancelTakesBackReplaceFileAndAddFields) {
    // Two sources share the file, so Replace File has to move both and Cancel has to move both
    // back.
    AddFileSource(csv, "Code", 0);
    AddFileSource(csv, "Name", 1);
    const testsupport::LabelState before = testsupport::Capture(label);
    ms.OnStep("file", [&](const std::any&) { return std::any(other); });
    // OK without touching a setting gives one object for each field, hence the three objects
    // counted below.
    ms.On<CAddMergeFieldsDlg>([](DialogDriver& d) { return d.Press(fw::IDOK); });
    CMergeFileFieldDlg dialog;
    RunFileInfoMode(
        [&](DialogDriver& d) {
            d.Click(CMergeFileFieldDlg::IDC_REPLACE_FILE);
            // One path in the list means that no source still points at the former file.
            EXPECT_EQ(label.GetMergeFilePaths(), std::vector<QString>{other}) << "the label is remapped at once";
            d.Click(CMergeFileFieldDlg::IDC_ADD_FIELDS);
            EXPECT_EQ(label.GetAllLabelObjs().size(), 3u);
            return d.Press(fw::IDCANCEL);
        },
        &dialog);
    EXPECT_EQ(testsupport::Capture(label), before);
    // The label did change while the dialog was open, but after Cancel there is nothing to report
    // and no undo step may remain.
    EXPECT_FALSE(dialog.ChangedLabel());
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(MergeFileFieldDlgTest, AddFileRefusesAFileThatIsNoCsvAndPlainOkNamesTheChosenField) {
    // The length of 6 keeps the two zero bytes at the end, which a plain literal would lose.
    const QString binary = mergetest::WriteBytes(dir.filePath("picture.png"), QByteArray("\x89PNG\0\0", 6));
    // The file step captures this variable by reference, so assigning csv to it further down makes
    // the second Add File click receive a different file.
    QString answer = binary;
    ms.OnStep("file", [&](const std::any&) { return std::any(answer); });
    ms.OnMessage(39107, fw::IDOK);
    ms.On<CMergeFileFieldDlg>([&](DialogDriver& d) {
        // The dialog was given a label and no file sources here, and in that setting it offers no
        // Add Fields button.
        EXPECT_FALSE(d.Visible(CMergeFileFieldDlg::IDC_ADD_FIELDS));
        d.Click(CMergeFileFieldDlg::IDC_ADD_FILE);
        auto* files = dynamic_cast<QListWidget*>(d.dialog().GetDlgItem(CMergeFileFieldDlg::IDC_FILES));
        // The refused file must not enter the list; the count goes to 1 after the CSV file is
        // added.
        EXPECT_EQ(files->count(), 0);
        answer = csv;
        d.Click(CMergeFileFieldDlg::IDC_ADD_FILE);
        EXPECT_EQ(files->count(), 1);
        d.SelectIndex(CMergeFileFieldDlg::IDC_FIELDS, 1);
        return d.Press(fw::IDOK);
    });
    CMergeFileFieldDlg dialog;
    dialog.SetLabel(&label);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.GetFilePath(), csv);
    EXPECT_EQ(dialog.GetFieldName(), "Name");
    EXPECT_EQ(dialog.GetFieldIndex(), 1);
    EXPECT_TRUE(label.GetAllDataSources().empty()) << "adding a file to the list leaves the label alone";
}

TEST_F(MergeFileFieldDlgTest, OkWithoutAChosenFieldChoosesNothing) {
    AddFileSource(csv, "Code", 0);
    ms.On<CMergeFileFieldDlg>([](DialogDriver& d) { return d.Press(fw::IDOK); });
    CMergeFileFieldDlg dialog;
    dialog.SetLabel(&label);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    // OK can be answered with no field chosen, and the path "-1" is the sign of it. A caller has
    // to test for that value before using the path.
    EXPECT_EQ(dialog.GetFilePath(), "-1");
    EXPECT_EQ(dialog.GetFieldName(), QString());
}

TEST(MergeFileInfoCommand, SettingsChangeIsOneUndoStepAndCancelLeavesTheDocumentUnmodified) {
    QTemporaryDir dir;
    const QString csv = mergetest::WriteBytes(dir.filePath("parts.csv"), "Code\nA1\nB2\n");
    testsupport::LabelWindow window(QSize(420, 300), [&](CQuorviID32Doc& doc) {
        // A text joining the file's field: the command lists the sources that objects use.
        auto source = std::make_unique<CFileSource>();
        // The path, name and index set up the source before it goes into the label, which takes it
        // over and returns the ID that the link's field needs.
        source->Create(0, csv, "Code", 0);
        const int fileId = doc.GetLabel().AddDataSource(std::move(source), false);
        auto link = std::make_unique<CMultiSource>();
        link->Create();
        link->AddField(fileId, QStringLiteral("\\013\\010"), 0, CDataStripper());
        doc.GetLabel().AddObject(std::make_unique<CText>(), std::move(link));
    });
    CQuorviID32View& view = window.View();
    // Clearing the flag after the label is built gives the checks below a known start, so a set
    // flag can come from the command alone.
    window.Doc().SetModifiedFlag(false);
    {
        // The script lives in its own block so that its Cancel handler is gone before the second
        // run registers different answers.
        ModalScript ms;
        ms.On<CMergeFileFieldDlg>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
        // The command runs the dialog inside this call, so the handlers have finished when it
        // returns.
        view.OnCmdMsg(38963, nullptr, {});
    }
    EXPECT_FALSE(window.Doc().IsModified());
    EXPECT_TRUE(view.undoStack.IsEmpty());
    {
        ModalScript ms;
        ms.On<FileBrowseDlg>([](DialogDriver& d) {
            // The source opens at start record 1, shown as 2, and one step forward gives 3, the
            // last record of this file, which is start record 2.
            d.Click(FileBrowseDlg::IDC_FORWARDS);
            return d.Press(fw::IDOK);
        });
        ms.On<CMergeFileFieldDlg>([](DialogDriver& d) {
            d.Click(CMergeFileFieldDlg::IDC_FILE_INFO);
            return d.Press(fw::IDOK);
        });
        view.OnCmdMsg(38963, nullptr, {});
    }
    EXPECT_TRUE(window.Doc().IsModified());
    ASSERT_EQ(view.undoStack.GetCount(), 1);
    // The sources are fetched again at each call, so the lambda can be used before and after the
    // undo. Any number of sources other than one gives -1, which fails the comparison instead of
    // reading from an empty list.
    auto startRecord = [&window] {
        QList<CDataSource*> files;
        window.Doc().GetMergeFileSources(files);
        return files.size() == 1 ? dynamic_cast<const CFileSource*>(files.front())->GetStartRecord() : -1;
    };
    EXPECT_EQ(startRecord(), 2);
    // Undo must restore the setting itself, from 2 back to the 1 the source had at first.
    view.undoStack.Pop()->Undo(window.Label());
    EXPECT_EQ(startRecord(), 1);
}

TEST(MergeFileInfoCommand, ReplaceFileAddFieldsAndSettingsAreOneUndoStepThatGivesTheLabelBack) {
    QTemporaryDir dir;
    const QString csv = mergetest::WriteBytes(dir.filePath("parts.csv"), "Code,Name\nA1,Ann\nB2,Bob\n");
    // The replacement has the same columns, and two records after the names, so File Info can
    // still step forward in it.
    const QString other = mergetest::WriteBytes(dir.filePath("other.csv"), "Code,Name\nZ9,Zoe\nY8,Yul\n");
    testsupport::LabelWindow window(QSize(420, 300), [&](CQuorviID32Doc& doc) {
        auto source = std::make_unique<CFileSource>();
        source->Create(0, csv, "Code", 0);
        const int fileId = doc.GetLabel().AddDataSource(std::move(source), false);
        auto link = std::make_unique<CMultiSource>();
        link->Create();
        link->AddField(fileId, QStringLiteral("\\013\\010"), 0, CDataStripper());
        doc.GetLabel().AddObject(std::make_unique<CText>(), std::move(link));
    });
    CQuorviID32View& view = window.View();
    window.Doc().SetModifiedFlag(false);
    // Taken after the window has built its label and before the command runs; the undo at the end
    // is measured against it.
    const testsupport::LabelState before = testsupport::Capture(window.Label());
    {
        ModalScript ms;
        ms.OnStep("file", [&](const std::any&) { return std::any(other); });
        ms.On<CAddMergeFieldsDlg>([](DialogDriver& d) { return d.Press(fw::IDOK); });
        ms.On<FileBrowseDlg>([](DialogDriver& d) {
            d.Click(FileBrowseDlg::IDC_FORWARDS);
            return d.Press(fw::IDOK);
        });
        ms.On<CMergeFileFieldDlg>([](DialogDriver& d) {
            // The order matters: with the file replaced first, Add Fields and File Info both work
            // on other.csv. The file has two columns, so two objects join the text that was there.
            d.Click(CMergeFileFieldDlg::IDC_REPLACE_FILE);
            d.Click(CMergeFileFieldDlg::IDC_ADD_FIELDS);
            d.Click(CMergeFileFieldDlg::IDC_FILE_INFO);
            return d.Press(fw::IDOK);
        });
        view.OnCmdMsg(38963, nullptr, {});
    }
    EXPECT_TRUE(window.Doc().IsModified());
    EXPECT_EQ(window.Label().GetMergeFilePaths(), std::vector<QString>{other});
    EXPECT_EQ(window.Label().GetAllLabelObjs().size(), 3u) << "the text and one object for each field";
    // Three separate actions were taken in the dialog, and the command must still leave one step
    // under its own name.
    ASSERT_EQ(view.undoStack.GetCount(), 1);
    EXPECT_EQ(view.undoStack.GetTop()->GetDescription(), "Merge File Info");

    // This undo goes through the stack and the document, as opposed to popping the step and
    // running it on the label, and it has to take the step off the stack as well.
    view.undoStack.UndoTop(window.Doc());

    EXPECT_TRUE(view.undoStack.IsEmpty());
    EXPECT_EQ(testsupport::Capture(window.Label()), before);
    EXPECT_EQ(window.Label().GetMergeFilePaths(), std::vector<QString>{csv});
    QList<CDataSource*> files;
    window.Doc().GetMergeFileSources(files);
    ASSERT_EQ(files.size(), 1);
    // "A1" is the first value after the names in parts.csv, so the source reads the former file at
    // the former record. It would be "Z9" if the replacement were still in use, or "B2" if the
    // step forward had been kept.
    EXPECT_EQ(files.front()->GetCurrentData(), "A1");
}

} // namespace
