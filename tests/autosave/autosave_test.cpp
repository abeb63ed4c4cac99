// The auto-save file of a label document: its name, what it holds, when it is written and deleted, and
// that a path read from a file never makes the program write or delete anything outside the AutoSave folder.

#include "AutoSaveInstallation.h"

#include "framework/core/registry.h"
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <set>

namespace {

// Follows the auto-save file of real documents through a private installation, comparing names,
// files on disk and bytes. A new document already has a name from GetAutoSavePath but no file;
// AutoSaveDocument writes the file under that name, and closing the document deletes it. The tests
// disturb this path at one point each, with a blocked target, a lost folder, a hostile path, a
// damaged label or a link, and then check that files outside the folder kept their bytes.
// Documents live on the heap and end through Close, which also runs the pending deferred
// deletions.
class AutoSave : public AutoSaveInstallation {
protected:
    // Both halves are needed: a file elsewhere can carry a fitting name. The name must be QVD, one
    // to four upper-case hex digits and .TMP, so QVD1A.TMP passes while QVD12345.TMP and qvd1.tmp
    // do not.
    bool IsInAutoSaveFolder(const QString& path) const {
        static const QRegularExpression name(QStringLiteral("^QVD[0-9A-F]{1,4}\\.TMP$"));
        const QFileInfo info(path);
        return info.absolutePath() == QFileInfo(AutoSaveFolder()).absoluteFilePath() &&
               name.match(info.fileName()).hasMatch();
    }
};

TEST_F(AutoSave, WritesTheWholeDocumentThatRecoveryReadsBack) {
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "titled" : "untitled");
        CQuorviID32Doc* document = NewDocument();
        const QString labelPath = dir.filePath("shop.qvl");
        if (titled) {
            ASSERT_TRUE(document->OnSaveDocument(labelPath));
            document->SetPathName(labelPath, false);
        }
        document->AddHorizontalGuide(1.25f);
        document->SetLockGuides(true);
        // A tick on a document without changes still leaves it marked modified.
        document->SetModifiedFlag(false);
        const QString autoSavePath = document->GetAutoSavePath();
        ASSERT_TRUE(IsInAutoSaveFolder(autoSavePath)) << autoSavePath.toStdString();
        EXPECT_FALSE(QFile::exists(autoSavePath)) << "a name is assigned, no file is left";

        EXPECT_TRUE(document->AutoSaveDocument());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(document->GetAutoSavePath(), autoSavePath);
        ASSERT_TRUE(QFile::exists(autoSavePath));
        // The tick writes to another file, so it must not retitle the document: a titled one keeps
        // its label path and an untitled one still has none.
        EXPECT_EQ(document->GetPathName(), titled ? labelPath : QString());

        CQuorviID32Doc* recovered = NewDocument();
        ASSERT_TRUE(recovered->LoadForRecovery(autoSavePath));
        // In a recovered document this field carries the path of the label it came from, not the
        // file just read. It is empty when the document had no title.
        EXPECT_EQ(recovered->GetAutoSavePath(), titled ? labelPath : QString());
        EXPECT_EQ(recovered->GetGuides().size(), 1);
        EXPECT_TRUE(recovered->GetLockGuides());
        // Taken before the recovered document closes, because that document now holds the label's
        // path in the field that names the file to delete on closing.
        const QByteArray labelBytes = ReadAll(labelPath);
        // Closed without the program's recovery fix-up, the stored document path is not an auto-save file.
        Close(recovered);
        EXPECT_EQ(QFile::exists(labelPath), titled);
        EXPECT_EQ(ReadAll(labelPath), labelBytes);

        Close(document);
        EXPECT_FALSE(QFile::exists(autoSavePath)) << "closing deletes the auto-save file";
        EXPECT_TRUE(AutoSaveFiles().isEmpty()) << AutoSaveFiles().join(' ').toStdString();
        QFile::remove(labelPath);
    }
}

TEST_F(AutoSave, DocumentsOpenTogetherHaveTheirOwnFiles) {
    std::vector<CQuorviID32Doc*> documents;
    std::set<QString> names;
    // The four names are handed out before any auto-save file exists, so looking for files on disk
    // could not keep them apart. The set drops duplicates, and its size matches only if the names
    // all differ.
    for (int i = 0; i < 4; ++i) {
        documents.push_back(NewDocument());
        names.insert(documents.back()->GetAutoSavePath());
        ASSERT_TRUE(IsInAutoSaveFolder(documents.back()->GetAutoSavePath()));
    }
    EXPECT_EQ(names.size(), documents.size());
    for (CQuorviID32Doc* document : documents)
        EXPECT_TRUE(document->AutoSaveDocument());
    EXPECT_EQ(size_t(AutoSaveFiles().size()), documents.size());
    for (CQuorviID32Doc* document : documents)
        Close(document);
    EXPECT_TRUE(AutoSaveFiles().isEmpty());
}

TEST_F(AutoSave, AFailedWriteKeepsTheNameAndNeverTouchesTheDocumentFile) {
    fw::test::MessageScript ms;
    CQuorviID32Doc* document = NewDocument();
    const QString labelPath = dir.filePath("label.qvl");
    ASSERT_TRUE(document->OnSaveDocument(labelPath));
    document->SetPathName(labelPath, false);
    const QByteArray saved = ReadAll(labelPath);
    document->AddVerticalGuide(2.0f);
    const QString autoSavePath = document->GetAutoSavePath();

    // Something that cannot be replaced stands where the auto-save file goes.
    ASSERT_TRUE(QDir().mkpath(autoSavePath + "/blocked"));
    // A folder with something in it stands at the path, so no file can take its place. The name
    // must survive the failure, since the later tick succeeds under it once the folder is gone.
    EXPECT_FALSE(document->AutoSaveDocument());
    EXPECT_FALSE(ms.ShownIds().empty()) << "the failed write is reported";
    EXPECT_EQ(document->GetAutoSavePath(), autoSavePath);
    EXPECT_EQ(ReadAll(labelPath), saved);

    ASSERT_TRUE(QDir(autoSavePath).removeRecursively());
    ASSERT_TRUE(document->AutoSaveDocument());
    ASSERT_TRUE(QFile::exists(autoSavePath));
    Close(document);
    EXPECT_FALSE(QFile::exists(autoSavePath));
    EXPECT_EQ(ReadAll(labelPath), saved) << "closing deletes only the auto-save file";
}

TEST_F(AutoSave, SavingDeletesTheAutoSaveFileOnlyWhenTheSaveWorked) {
    struct Case {
        const char* what;
        // When false, a folder that is not empty stands at the target and makes the save fail.
        bool targetWritable;
    } cases[] = {{"save works", true}, {"save fails", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::test::MessageScript ms;
        CQuorviID32Doc* document = NewDocument();
        document->AddHorizontalGuide(0.5f);
        ASSERT_TRUE(document->AutoSaveDocument());
        const QString autoSavePath = document->GetAutoSavePath();
        const QString target = dir.filePath(QString::fromLatin1(c.what) + ".qvl");
        if (!c.targetWritable) {
            ASSERT_TRUE(QDir().mkpath(target + "/occupied"));
        }

        EXPECT_EQ(document->OnSaveDocument(target), c.targetWritable);
        // After a failed save the auto-save file is the only file that holds the new guide, so it
        // must stay; after a good save the label holds it and the file goes.
        EXPECT_EQ(QFile::exists(autoSavePath), !c.targetWritable);
        EXPECT_EQ(document->GetAutoSavePath(), autoSavePath) << "the name stays for the next tick";
        EXPECT_EQ(ms.ShownIds().empty(), c.targetWritable);
        if (c.targetWritable) {
            // The next tick writes under the same name again.
            EXPECT_TRUE(document->AutoSaveDocument());
            EXPECT_TRUE(QFile::exists(autoSavePath));
        }
        Close(document);
        EXPECT_FALSE(QFile::exists(autoSavePath));
    }
}

TEST_F(AutoSave, WithoutAnInstallationNothingIsNamedOrWritten) {
    // The override comes before the document is made, because the name is assigned on creation and
    // needs the installation's folder.
    fw::reg::OverrideForTests(dir.filePath("missing-registry.ini"));
    fw::test::MessageScript ms;
    CQuorviID32Doc* document = NewDocument();
    EXPECT_TRUE(document->GetAutoSavePath().isEmpty());
    EXPECT_EQ(ms.ShownIds(), (std::vector<unsigned>{2})) << "the unreadable installation key is reported once";
    EXPECT_FALSE(document->AutoSaveDocument());
    Close(document);
    // The count is still one after the tick and the close: a document without a name skips both
    // the write and the delete quietly.
    EXPECT_EQ(ms.ShownIds().size(), 1u);
    EXPECT_TRUE(AutoSaveFiles().isEmpty());
}

TEST_F(AutoSave, AnUnwritableAutoSaveFolderWritesNothing) {
    CQuorviID32Doc* document = NewDocument();
    const QString autoSavePath = document->GetAutoSavePath();
    ASSERT_TRUE(QDir(AutoSaveFolder()).removeRecursively());
    // A plain file now bears the folder's name, so nothing can be created beneath it. The document
    // was made earlier and has its name already, which leaves only the write to fail.
    WriteAll(AutoSaveFolder(), "not a folder");
    EXPECT_FALSE(document->AutoSaveDocument());
    EXPECT_EQ(document->GetAutoSavePath(), autoSavePath);
    Close(document);
    EXPECT_EQ(ReadAll(AutoSaveFolder()), QByteArray("not a folder"));
}

// Paths an auto-save field or a damaged document could name: none of them is ever written or deleted.
struct Victim {
    const char* what;
    QString path;       // as the document is given it
    QString victimFile; // the file that must stay as it was
};

class AutoSaveFieldFromAFile : public AutoSave {
protected:
    // Creates the files as well as listing them, so it needs the folders that SetUp made. Parent
    // folders come first, because opening a file for writing does not create them.
    std::vector<Victim> Victims() {
        std::vector<Victim> victims;
        const QString outside = dir.filePath("work/precious.qvl");
        QDir().mkpath(dir.filePath("work"));
        WriteAll(outside, "precious label");
        victims.push_back({"a document outside", outside, outside});
        const QString lookAlike = dir.filePath("other/AutoSave/QVD1.TMP");
        QDir().mkpath(dir.filePath("other/AutoSave"));
        WriteAll(lookAlike, "another folder's file");
        victims.push_back({"an auto-save name in another folder", lookAlike, lookAlike});
        const QString parent = QDir(install).filePath("QVD9.TMP");
        WriteAll(parent, "installation file");
        // This path begins with the AutoSave folder and ends in a fitting name, yet the \"..\"
        // leads to the installation folder. A test of the beginning or of the name alone would
        // accept it.
        victims.push_back({"a path climbing out of the folder", AutoSaveFolder() + "/../QVD9.TMP", parent});
        return victims;
    }
};

TEST_F(AutoSaveFieldFromAFile, NeverLeadsToAWriteOrDeleteOutsideTheFolder) {
    for (const Victim& victim : Victims()) {
        SCOPED_TRACE(victim.what);
        const QByteArray before = ReadAll(victim.victimFile);
        // ReadAll gives the same empty bytes for a missing file as for an empty one, so existence
        // is recorded separately.
        const bool existed = QFile::exists(victim.victimFile);

        // Given directly: the tick writes nothing, closing deletes nothing.
        CQuorviID32Doc* document = NewDocument();
        document->SetAutoSavePath(victim.path);
        EXPECT_FALSE(document->AutoSaveDocument());
        document->DeleteAutoSaveFile();
        Close(document);
        EXPECT_EQ(QFile::exists(victim.victimFile), existed);
        EXPECT_EQ(ReadAll(victim.victimFile), before);

        // Read from a label file: the opened document gets a name of its own.
        CQuorviID32Doc* writer = NewDocument();
        // The hostile path goes into a label through the normal save, so that the next document
        // meets it as file content and not through a setter.
        writer->SetAutoSavePath(victim.path);
        const QString crafted = dir.filePath("crafted.qvl");
        ASSERT_TRUE(writer->SaveToFile(crafted));
        Close(writer);
        auto* opened = new CQuorviID32Doc;
        ASSERT_TRUE(opened->OnOpenDocument(crafted));
        EXPECT_NE(opened->GetAutoSavePath(), victim.path);
        EXPECT_TRUE(IsInAutoSaveFolder(opened->GetAutoSavePath())) << opened->GetAutoSavePath().toStdString();
        // The opened document must still be able to auto-save, under its own name; refusing the
        // stored path must not switch auto-saving off.
        EXPECT_TRUE(opened->AutoSaveDocument());
        Close(opened);
        EXPECT_EQ(QFile::exists(victim.victimFile), existed);
        EXPECT_EQ(ReadAll(victim.victimFile), before);
        EXPECT_TRUE(AutoSaveFiles().isEmpty()) << AutoSaveFiles().join(' ').toStdString();
    }
}

TEST_F(AutoSave, ADamagedDocumentIsCopiedOnlyOnceTheUserChangesIt) {
    CQuorviID32Doc* writer = NewDocument();
    writer->AddVerticalGuide(2.0f);
    const QString whole = dir.filePath("whole.qvl");
    ASSERT_TRUE(writer->SaveToFile(whole));
    Close(writer);
    // Cut short, the file loses its default objects.
    const QByteArray cut = ReadAll(whole).chopped(1);
    const QString path = dir.filePath("cut.qvl");
    WriteAll(path, cut);
    auto* opened = new CQuorviID32Doc;
    fw::test::ModalScript script;
    ASSERT_TRUE(opened->OnOpenDocument(path));
    ASSERT_EQ(script.MessageIds(), std::vector<unsigned>{39950});

    // True here means there was nothing to do, not that a file was written. An undamaged document
    // is written and marked modified by a tick even without changes; this one is neither until it
    // is edited.
    EXPECT_TRUE(opened->AutoSaveDocument());
    EXPECT_FALSE(opened->IsModified());
    EXPECT_TRUE(AutoSaveFiles().isEmpty()) << AutoSaveFiles().join(' ').toStdString();

    opened->AddVerticalGuide(3.0f);
    opened->SetModifiedFlag(true);
    EXPECT_TRUE(opened->AutoSaveDocument());
    EXPECT_EQ(AutoSaveFiles().size(), 1);
    Close(opened);
    EXPECT_EQ(ReadAll(path), cut);
}

TEST_F(AutoSave, ALinkInThePlaceOfTheFileIsReplacedNotFollowed) {
    const QString outside = dir.filePath("precious.qvl");
    WriteAll(outside, "precious label");
    CQuorviID32Doc* document = NewDocument();
    const QString autoSavePath = document->GetAutoSavePath();
    // The link stands at the auto-save path and points to the outside file, so writing through it
    // would overwrite that file.
    ASSERT_TRUE(QFile::link(outside, autoSavePath));
    EXPECT_TRUE(document->AutoSaveDocument());
    EXPECT_FALSE(QFileInfo(autoSavePath).isSymLink());
    EXPECT_EQ(ReadAll(outside), QByteArray("precious label"));
    Close(document);
    EXPECT_EQ(ReadAll(outside), QByteArray("precious label"));
    // This check follows links, and the outside file still exists, so a link left behind would
    // make it fail.
    EXPECT_FALSE(QFileInfo::exists(autoSavePath));
}

} // namespace
