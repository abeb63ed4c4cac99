/*
 * Checks that documents survive saving and opening, that opening asks for passwords and refuses
 * files as it should, and that failed saves or damaged files lose no more than they must. Each
 * test works in its own temporary folder, and a ModalScript stands in for the user: it records
 * message IDs and answers the dialogs scripted for it. Equality is judged on the bytes from
 * Stream. The table of OpenCase values feeds two tests, one for OnOpenDocument with its password
 * rules and one for LoadForRecovery, which asks for none.
 */
#include "DocTestSupport.h"

#include "document/CPasswordDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/archive.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/guides/TGuide.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using doctest::ReadFile;
using doctest::Stream;
using doctest::WriteFile;

// IDs of the messages shown to the user, as ModalScript records them. The tests compare whole
// lists, so an extra message or a different order fails as well.
constexpr unsigned kUnexpectedFormat = 38;
constexpr unsigned kLaterVersion = 57714;
constexpr unsigned kPasswordIncorrect = 57520;
constexpr unsigned kPasswordDenied = 57521;
constexpr unsigned kInsufficientAccess = 39960;
constexpr unsigned kPartsDamaged = 39950;

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The command-line password is static and shared by all documents; left set, it would decide
    // the password checks of later tests.
    void TearDown() override { CQuorviID32Doc::SetCommandLinePassword(std::nullopt); }
    QString SaveDocument(CQuorviID32Doc& doc, const QString& name) {
        const QString path = QDir(dir.path()).filePath(name);
        // EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
        // value. The path is returned even when saving failed.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DocumentFileTest, EveryKindOfDocumentSavesAndOpensBackEqual) {
    CQuorviID32Doc original;
    doctest::FillEveryKind(original);
    const QString path = SaveDocument(original, "every.qvl");

    CQuorviID32Doc opened;
    fw::test::ModalScript script; // nothing may ask anything
    // Opened through the public entry point, so the format, version and password checks run too,
    // not just Serialize.
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_TRUE(script.Log().empty());
    EXPECT_FALSE(opened.IsModified());
    EXPECT_FALSE(opened.IsRestrictedAccess());
    EXPECT_EQ(opened.GetFileVersion(), 103);
    EXPECT_EQ(opened.GetUnits(), 3);
    EXPECT_FALSE(opened.GetSnapToGuides());
    EXPECT_TRUE(opened.GetLockGuides());
    ASSERT_EQ(opened.GetGuides().size(), 2);
    // FillEveryKind added this guide at 0.5, and it is stored as -720: 1440 steps to the unit,
    // counted negative for a horizontal guide.
    EXPECT_EQ(opened.GetGuides()[0]->position, -720);
    EXPECT_TRUE(opened.GetGuides()[1]->vertical);
    EXPECT_EQ(opened.GetGrid().GetFrequency(), QSize(4, 2));
    EXPECT_EQ(opened.GetGrid().colour, 0x00336699u);
    // FillEveryKind swapped this prototype for another class, so the type must come from the file
    // and not from the document's defaults.
    EXPECT_NE(dynamic_cast<CCode128*>(opened.GetDefaultObject(0x0300)), nullptr);
    EXPECT_EQ(opened.GetDefaultDataSource(0x0500)->GetName(), "Proto500");
    EXPECT_EQ(opened.GetLabel().GetAllLabelObjs().size(), original.GetLabel().GetAllLabelObjs().size());
    // Everything the document stores comes back: both write the same stream.
    original.SetAutoSavePath(QString());
    opened.SetAutoSavePath(QString());
    // The auto-save path is part of what a document stores and may differ between the two, hence
    // emptied in both before comparing.
    EXPECT_EQ(Stream(opened), Stream(original));
}

TEST_F(DocumentFileTest, SavedFileCarriesAnEmptyAutoSaveField) {
    CQuorviID32Doc doc;
    doc.SetAutoSavePath("/elsewhere/QVD0001.TMP");
    const QString path = SaveDocument(doc, "a.qvl");
    // The field is blank in the file only; the open document keeps its path, which it still needs
    // for its next auto-save.
    EXPECT_EQ(doc.GetAutoSavePath(), "/elsewhere/QVD0001.TMP");
    CQuorviID32Doc recovered;
    // LoadForRecovery is used to look at the stored field because it takes the path over from the
    // file, which OnOpenDocument does not.
    ASSERT_TRUE(recovered.LoadForRecovery(path));
    EXPECT_EQ(recovered.GetAutoSavePath(), QString());
}

TEST_F(DocumentFileTest, OpeningNeverAdoptsTheAutoSavePathStoredInAFile) {
    // An auto-save file holds the path of the document it was saved for; opened as a document, that
    // path must not become the file that closing deletes.
    const QString victim = WriteFile(QDir(dir.path()), "victim.qvl", "keep me");
    CQuorviID32Doc doc;
    doc.SetAutoSavePath(victim);
    QFile file(QDir(dir.path()).filePath("QVD1234.TMP"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // SaveToFile writes the current auto-save path into the file, where OnSaveDocument leaves the
    // field empty. That is what makes this file look like an auto-save.
    ASSERT_TRUE(doc.SaveToFile(&file));
    file.close();

    CQuorviID32Doc opened;
    ASSERT_TRUE(opened.OnOpenDocument(file.fileName()));
    EXPECT_NE(opened.GetAutoSavePath(), victim);
    CQuorviID32Doc recovered;
    ASSERT_TRUE(recovered.LoadForRecovery(file.fileName()));
    // Recovery does need the stored path, to know which document the auto-save belongs to. The
    // same file therefore gives different results through the two loaders.
    EXPECT_EQ(recovered.GetAutoSavePath(), victim);
    EXPECT_EQ(ReadFile(victim), "keep me");
}

TEST_F(DocumentFileTest, RotatedLabelIsStoredUnrotatedAndStaysTurned) {
    CQuorviID32Doc doc;
    CLabelLayout layout = doc.GetLabel().GetLayout();
    // Width and height differ so that a quarter turn shows in the page size; a square page would
    // hide a label left unturned.
    layout.SetPageSize(QSize(5000, 2000));
    doc.GetLabel().SetLayout(&layout);
    const QByteArray upright = Stream(doc);
    doc.RotateLabel(false);
    doc.RotateLabel(false);
    doc.RotateLabel(false);
    const QSize turned = doc.GetLabel().GetPageSize();
    // Writing must put the label upright for the stream and turn it back afterwards. This line
    // checks the first half, the two below check the second: three turns of -90 degrees make -270,
    // and the page keeps its turned size.
    EXPECT_EQ(Stream(doc), upright);
    EXPECT_EQ(doc.GetRotation(), -270.0f);
    EXPECT_EQ(doc.GetLabel().GetPageSize(), turned);
}

// ---- the checks made when opening ----

enum class FileKind { garbage, empty, newerEngine, bareLabel, protectedDoc };

// One row of the table: the file to make, the password on the command line if there is one, the
// answers to successive password dialogs, and the expected outcome. messages lists the IDs in the
// order they must appear.
struct OpenCase {
    const char* name;
    FileKind file;
    std::optional<QString> commandLine;
    std::vector<std::optional<QString>> entries; // nullopt: Cancel
    bool opens;
    bool restricted;
    std::vector<unsigned> messages;
};

class OpenChecksTest : public DocumentFileTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    // Makes a fresh file of the given kind in the test's folder and returns its path, so that rows
    // do not depend on each other or on stored fixtures.
    QString MakeFile(FileKind kind) {
        const QDir folder(dir.path());
        switch (kind) {
        case FileKind::garbage:
            return WriteFile(folder, "garbage.qvl", "this is not a label at all");
        case FileKind::empty:
            return WriteFile(folder, "empty.qvl", QByteArray());
        case FileKind::newerEngine: {
            CQuorviID32Doc doc;
            QByteArray bytes = Stream(doc);
            // The label's class schema is the engine version of the file.
            const int newer = CQVDLabel::GetQVDFileSchema() + 1;
            // The schema sits in bytes 2 and 3 with the low byte first: a value of 0x0134 would be
            // written as 0x34, then 0x01. The rest of the stream stays valid, so the version alone
            // can be the reason for refusal.
            bytes[2] = char(newer & 0xFF);
            bytes[3] = char(newer >> 8);
            return WriteFile(folder, "newer.qvl", bytes);
        }
        case FileKind::bareLabel: {
            CQVDLabel label;
            label.SetDescription("Old", "", "", "");
            label.AddObject(CObjectFactory::CreateLabelObj(kKindText), std::make_unique<CDataSource>());
            const QString path = folder.filePath("old.lbl");
            // Written as version 299 and without any of the document's own fields, which is why
            // the test later expects those at their defaults.
            EXPECT_TRUE(label.SaveBare(path, 299));
            return path;
        }
        case FileKind::protectedDoc: {
            CQuorviID32Doc doc;
            doc.GetLabel().SetDescription("Locked", "", "Editing Secret", "PrintOnly");
            // The guide is a marker: it belongs to the document and not to the label, so its
            // presence after opening shows how far loading got.
            doc.AddVerticalGuide(1.0f);
            return SaveDocument(doc, "locked.qvl");
        }
        }
        return {};
    }
};

TEST_P(OpenChecksTest, OpensOrRefusesAsTheFileAndTheUserSay) {
    const OpenCase& c = GetParam();
    const QString path = MakeFile(c.file);
    // Has to be set before OnOpenDocument, which consults it in place of asking the user.
    CQuorviID32Doc::SetCommandLinePassword(c.commandLine);
    // A copy that can be used up: each password dialog takes the front entry, so the order in the
    // row is the order of the user's attempts.
    std::deque<std::optional<QString>> entries(c.entries.begin(), c.entries.end());
    int dialogs = 0;
    fw::test::ModalScript script;
    // A case without entries scripts no dialog: a password dialog would be unscripted and throw.
    if (!c.entries.empty())
        script.On<CPasswordDlg>([&](fw::test::DialogDriver& d) {
            ++dialogs;
            EXPECT_FALSE(entries.empty()) << "one password dialog too many";
            // If a dialog appears after the entries have run out, it is cancelled. That ends the
            // questions and avoids reading the front of an empty deque; the EXPECT above has
            // already recorded the failure.
            std::optional<QString> entry = entries.empty() ? std::nullopt : entries.front();
            if (!entries.empty()) entries.pop_front();
            if (!entry) return d.Press(fw::IDCANCEL);
            d.SetText(CPasswordDlg::IDC_PASSWORD, *entry);
            return d.Press(fw::IDOK);
        });
    CQuorviID32Doc doc;
    EXPECT_EQ(doc.OnOpenDocument(path), c.opens);
    EXPECT_EQ(doc.IsRestrictedAccess(), c.restricted);
    EXPECT_EQ(script.MessageIds(), c.messages);
    // Also catches the opposite case, where opening stops asking while entries remain. In
    // "three_wrong", "a" and "b" each give kPasswordIncorrect, "c" gives kPasswordDenied, and no
    // fourth dialog may follow.
    EXPECT_EQ(dialogs, int(c.entries.size()));
    if (c.file == FileKind::bareLabel) {
        // The engine's legacy reader: the label only, the document's own fields at their defaults.
        QString description, author, edit, print;
        doc.GetLabel().GetDescription(description, author, edit, print);
        EXPECT_EQ(description, "Old");
        EXPECT_EQ(doc.GetLabel().GetAllLabelObjs().size(), 1u);
        EXPECT_EQ(doc.GetUnits(), 1);
        EXPECT_TRUE(doc.GetGuides().isEmpty());
        EXPECT_EQ(doc.GetGrid().GetSpacing(), QSize(360, 360));
        EXPECT_NE(doc.GetDefaultObject(0x0100), nullptr);
    }
    if (c.file == FileKind::protectedDoc) {
        // A refused document must be left empty: no guide from the file, and no edit password in
        // its label.
        EXPECT_EQ(doc.GetGuides().size(), c.opens ? 1 : 0);
        if (!c.opens) {
            EXPECT_FALSE(doc.GetLabel().HasEditPassword());
        }
    }
}

// These repeat the passwords MakeFile gives the protected file and must be changed together with
// them.
const QString kEdit = "Editing Secret";
const QString kPrint = "PrintOnly";

// Recovery reads what start-up found in the AutoSave folder: no password is asked, and a file that is no
// label, or one of a later version, is refused with the same messages as opening.
TEST_P(OpenChecksTest, RecoveryRefusesWhatOpeningRefusesWithoutAskingForPasswords) {
    const OpenCase& c = GetParam();
    // Recovery ignores the entries, so rows that differ only in them would repeat the same check.
    // Of the protected rows, the three with a command-line password and no entries get past this
    // line.
    if (c.file == FileKind::protectedDoc && !c.entries.empty() && c.entries.front() != kEdit) return;
    const QString path = MakeFile(c.file);
    fw::test::ModalScript script;
    CQuorviID32Doc doc;
    // Derived from the kind of file and not from c.opens: "command_line_wrong" fails to open, yet
    // its file is sound and recovery must load it.
    const bool refused = c.file == FileKind::garbage || c.file == FileKind::empty || c.file == FileKind::newerEngine;
    EXPECT_EQ(doc.LoadForRecovery(path), !refused);
    // No dialog is scripted here, so a password question would fail the test by itself.
    EXPECT_EQ(script.MessageIds(), refused ? c.messages : std::vector<unsigned>{});
    EXPECT_FALSE(doc.IsRestrictedAccess());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenChecksTest,
    ::testing::Values(
        OpenCase{"unknown_format", FileKind::garbage, {}, {}, false, false, {kUnexpectedFormat}},
        OpenCase{"empty_file", FileKind::empty, {}, {}, false, false, {kUnexpectedFormat}},
        OpenCase{"newer_engine", FileKind::newerEngine, {}, {}, false, false, {kLaterVersion}},
        OpenCase{"version_299", FileKind::bareLabel, {}, {}, true, false, {}},
        OpenCase{"edit_password_other_case", FileKind::protectedDoc, {}, {"eDITING sECRET"}, true, false, {}},
        OpenCase{"print_password", FileKind::protectedDoc, {}, {"printonly"}, true, true, {}},
        OpenCase{"cancel", FileKind::protectedDoc, {}, {std::nullopt}, false, false, {}},
        OpenCase{"wrong_then_right", FileKind::protectedDoc, {}, {"nope", kEdit}, true, false, {kPasswordIncorrect}},
        OpenCase{
            "empty_entry_is_wrong", FileKind::protectedDoc, {}, {"", std::nullopt}, false, false, {kPasswordIncorrect}},
        OpenCase{"three_wrong",
                 FileKind::protectedDoc,
                 {},
                 {"a", "b", "c"},
                 false,
                 false,
                 {kPasswordIncorrect, kPasswordIncorrect, kPasswordDenied}},
        OpenCase{"command_line_password", FileKind::protectedDoc, "EDITING SECRET", {}, true, false, {}},
        OpenCase{
            "command_line_print_password", FileKind::protectedDoc, kPrint, {}, false, false, {kInsufficientAccess}},
        OpenCase{"command_line_wrong", FileKind::protectedDoc, "guess", {}, false, false, {kInsufficientAccess}},
        OpenCase{"command_line_unprotected", FileKind::bareLabel, "anything", {}, true, false, {}}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// ---- saving never loses the old file ----

// A device that takes a number of bytes and then fails, as a full disk does.
class FailingDevice : public QIODevice {
public:
    // Opens itself, so it can be passed to SaveToFile at once. room is the total number of bytes
    // it accepts.
    explicit FailingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A block that does not fit is refused whole. With room for 10 and 8 bytes written, a
        // block of 4 returns -1 and written stays at 8, while a block of 2 still fits.
        if (qint64(written.size()) + size > room_) return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 room_;
};

TEST_F(DocumentFileTest, FailingDeviceFailsTheSaveWithAMessage) {
    CQuorviID32Doc doc;
    doctest::FillEveryKind(doc);
    // Measured first so that every limit tried below falls short of the full stream.
    const qint64 size = Stream(doc).size();
    // Failing at the start, inside the label, and inside the document's own fields.
    for (qint64 room : {qint64(0), size / 2, size - 20}) {
        SCOPED_TRACE(room);
        fw::test::ModalScript script;
        FailingDevice device(room);
        EXPECT_FALSE(doc.SaveToFile(&device));
        // One message for each failed save, wherever in the stream the failure came.
        EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{fw::AFX_IDP_FAILED_TO_SAVE_DOC}));
    }
    fw::test::ModalScript script;
    // A null device is a different failure with its own message, reported before there is anything
    // to write to.
    EXPECT_FALSE(doc.SaveToFile(static_cast<QIODevice*>(nullptr)));
    EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{fw::AFX_IDP_INVALID_FILENAME}));
}

enum class SaveFailure { readOnlyFolder, fileSizeLimit };

class SaveFailureTest : public DocumentFileTest, public ::testing::WithParamInterface<SaveFailure> {};

// Lowers the largest file this process may write (a full disk that also holds for root), and back.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this class should live just as long
    // as the one save it is meant to break.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Set before the limit is lowered, since the default action of SIGXFSZ would end the test
        // program.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        rlimit limit = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Reverse order of the constructor: the limit is lifted while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_P(SaveFailureTest, OriginalStaysIntactAndTheFailureIsShown) {
    // Root is not held back by folder permissions, so the save would succeed and the test would
    // fail for the wrong reason.
    if (GetParam() == SaveFailure::readOnlyFolder && geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString folder = QDir(dir.path()).filePath("docs");
    ASSERT_TRUE(QDir().mkpath(folder));
    CQuorviID32Doc doc;
    const QString path = QDir(folder).filePath("label.qvl");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // The bytes of the nearly empty first version, which must still be in the file after the
    // failed save of the much fuller document.
    const QByteArray original = ReadFile(path);
    doctest::FillEveryKind(doc);
    // Set explicitly so that the check after the failure can show the flag was not cleared.
    doc.SetModifiedFlag(true);
    doc.AssignAutoSaveName();
    ASSERT_FALSE(doc.GetAutoSavePath().isEmpty());
    // AssignAutoSaveName only picks a name. The file is written by hand with a recognisable text,
    // so that deleting or overwriting it would both show.
    WriteFile(QFileInfo(doc.GetAutoSavePath()).dir(), QFileInfo(doc.GetAutoSavePath()).fileName(), "autosaved");

    fw::test::ModalScript script;
    // Starts as true, so the check below passes only if OnSaveDocument really returned false.
    bool saved = true;
    if (GetParam() == SaveFailure::readOnlyFolder) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        saved = doc.OnSaveDocument(path);
        // Write access is given back at once; without it the temporary folder could not be cleaned
        // up.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        // The limit equals the size of the first version. The filled document needs more, so
        // writing breaks off part of the way through.
        FileSizeLimit limit(rlim_t(original.size()));
        saved = doc.OnSaveDocument(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(script.MessageIds().size(), 1u);
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"label.qvl"}); // no temporary left behind
    // The auto-save copy is the only other copy of the work: it stays.
    EXPECT_EQ(ReadFile(doc.GetAutoSavePath()), "autosaved");
    // The AutoSave folder belongs to the installation shared by the whole test run, not to this
    // test's folder, so the file is removed by hand.
    QFile::remove(doc.GetAutoSavePath());
}

TEST_F(DocumentFileTest, SuccessfulSaveDeletesTheAutoSaveFile) {
    CQuorviID32Doc doc;
    doc.AssignAutoSaveName();
    const QString autoSave = doc.GetAutoSavePath();
    ASSERT_FALSE(autoSave.isEmpty());
    // Puts a file under the assigned name, as an auto-save would, so that the save has something
    // to delete.
    WriteFile(QFileInfo(autoSave).dir(), QFileInfo(autoSave).fileName(), "autosaved");
    SaveDocument(doc, "saved.qvl");
    EXPECT_FALSE(QFile::exists(autoSave));
    EXPECT_EQ(doc.GetAutoSavePath(), autoSave); // the name stays assigned for the next auto-save
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTest,
                         ::testing::Values(SaveFailure::readOnlyFolder, SaveFailure::fileSizeLimit));

// ---- damaged documents ----

TEST_F(DocumentFileTest, TruncatedDocumentsNeverCrashAndKeepWhatWasRead) {
    CQuorviID32Doc original;
    doctest::FillEveryKind(original);
    const QByteArray bytes = Stream(original);
    const QDir folder(dir.path());
    // The label alone, guarded by nothing: shorter files fail; after it the document opens with the lost parts
    // at their defaults and says so.
    for (qsizetype length = 0; length < bytes.size(); length += 7) {
        SCOPED_TRACE(length);
        // The same file is overwritten in every round. Lengths run 0, 7, 14 and so on and stay
        // below the full size, so no round sees a complete document.
        const QString path = WriteFile(folder, "cut.qvl", bytes.left(length));
        fw::test::ModalScript script;
        CQuorviID32Doc doc;
        const bool opened = doc.OnOpenDocument(path);
        if (opened) {
            // A single message however many parts were lost. A cut that opens silently would hide
            // the loss from the user.
            EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{kPartsDamaged}));
            for (int kind : {0x0100, 0x0200, 0x0300, 0x0401, 0x0402, 0x0403, 0x0404, 0x0500})
                EXPECT_NE(doc.GetDefaultObject(kind), nullptr);
            // Four of the eight prototypes carry a data source; the 0x04xx kinds are not asked for
            // one.
            for (int kind : {0x0100, 0x0200, 0x0300, 0x0500})
                EXPECT_NE(doc.GetDefaultDataSource(kind), nullptr);
        } else {
            EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{kUnexpectedFormat}));
        }
    }
}

TEST_F(DocumentFileTest, MutatedFixturesReadIntoWholeDocuments) {
    for (const char* name : {"doc-102.qvl", "doc-103.qvl"}) {
        const QByteArray fixture = ReadFile(doctest::DataPath(name));
        // ReadFile returns nothing for a missing fixture, and the loops below would then pass
        // without testing anything.
        ASSERT_FALSE(fixture.isEmpty()) << name;
        for (qsizetype at = 0; at < fixture.size(); at += 3) {
            // Tries the two extremes and a small change. A byte of 0x41 becomes 0x00, 0xFF and
            // 0x42; one of 0xFF wraps to 0x00 in the last case.
            for (char value : {char(0x00), char(0xFF), char(fixture[at] + 1)}) {
                // A fresh copy for each value, so that no more than one byte differs from the
                // fixture at a time.
                QByteArray bytes = fixture;
                bytes[at] = value;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                CQuorviID32Doc doc;
                try {
                    fw::Archive ar(buffer, fw::Archive::load, &doc);
                    doc.Serialize(ar);
                } catch (const fw::Exception&) {
                    continue; // a damaged label refuses the file
                }
                SCOPED_TRACE(testing::Message() << name << " byte " << at);
                // Damage past the label must not leave a gap: each prototype is either read or
                // replaced by its default.
                for (int kind : {0x0100, 0x0200, 0x0300, 0x0401, 0x0402, 0x0403, 0x0404, 0x0500})
                    ASSERT_NE(doc.GetDefaultObject(kind), nullptr);
                // What was read writes and reads back.
                CQuorviID32Doc copy;
                // A damaged value may be accepted on reading and still spoil the next file.
                // Writing the document and reading that stream again brings this out.
                const QByteArray again = Stream(doc);
                QBuffer reread;
                reread.setData(again);
                reread.open(QIODevice::ReadOnly);
                fw::Archive ar(reread, fw::Archive::load, &copy);
                // No refusal is allowed this time, because the stream was written by the document
                // itself.
                ASSERT_NO_THROW(copy.Serialize(ar));
                // Compares the number of guides, not the bytes, as a light check that the second
                // reading followed the first.
                EXPECT_EQ(copy.GetGuides().size(), doc.GetGuides().size());
            }
        }
    }
}

} // namespace
