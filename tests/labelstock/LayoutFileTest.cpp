// Reading and writing layout library files: the fixtures written by data/make_layout_fixtures.py from the
// documented byte layout, the user's own layouts saved, replaced and deleted, and damaged files.

#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/TLayoutFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture folder is a path fixed at build time, so the tests do not depend on the working
// directory.
QString LayoutFixture(const char* name) {
    return QDir(QStringLiteral(QUORVI_TEST_DATA_DIR)).filePath(QString::fromLatin1(name));
}

// A file that cannot be opened and an empty file both come back as an empty array.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failed open leaves this helper, and the calling
// test carries on. The file closes on return, so a reader opened afterwards sees all the bytes.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Returns the names in file order, leaving out deleted layouts. The result of Open is not looked
// at, so a damaged file simply yields the names that can still be reached.
QStringList NamesIn(const QString& path) {
    TLayoutFile file;
    file.Open(path);
    QStringList names;
    file.GetLayoutNames(names);
    return names;
}

// Sets the kind and the rectangle; colours, pen, corners and font style are for the caller to fill
// in.
tagLabelAnnotations Annotation(quint8 kind, int l, int t, int r, int b) {
    tagLabelAnnotations rec;
    rec.kind = kind;
    rec.left = l;
    rec.top = t;
    rec.right = r;
    rec.bottom = b;
    return rec;
}

// The layout of user-address.lbl.
CLabelLayout AddressLayout() {
    // These values have to agree with the fixture, because a test compares the saved file with it
    // byte for byte. Changing one means regenerating user-address.lbl.
    CLabelLayout layout;
    layout.SetLabelType(0);
    layout.SetLblShape(1);
    layout.SetLabelSize(3780, 1440);
    layout.SetNumAcrossDown(3, 10);
    layout.SetMargins(270, 720);
    // In 1440ths of an inch, the pitch of 3960 leaves a gap of 180 between labels 3780 wide. Three
    // columns end at 270 + 2 x 3960 + 3780 = 11970, which leaves 270 on the right, equal to the
    // left margin.
    layout.SetRepeatSize(3960, 1440);
    layout.SetPageSize({12240, 15840});
    tagLabelAnnotations outline = Annotation(0, 0, 0, 3780, 1440);
    outline.cornerW = outline.cornerH = 180;
    outline.red = outline.green = outline.blue = 0x80;
    outline.penWidth = 10;
    layout.AddAnnotation(&outline, QString());
    // A text of one character and, below, an empty one are the short cases that reading back has
    // to tell apart.
    tagLabelAnnotations letter = Annotation(5, 100, 100, 1000, 400);
    letter.red = 0x12, letter.green = 0x34, letter.blue = 0x56, letter.penWidth = 20, letter.fontStyle = 2;
    layout.AddAnnotation(&letter, QStringLiteral("A"));
    // Being last, this is also the annotation that the truncation test cuts into.
    tagLabelAnnotations empty = Annotation(5, 100, 500, 1000, 800);
    empty.penWidth = 20;
    layout.AddAnnotation(&empty, QString());
    return layout;
}

// Each test gets its own empty temporary folder, which stands for an installation without a user
// file.
class LayoutFileTest : public ::testing::Test {
protected:
    QString UserFile() const { return TLayoutFile::UserFilePath(folder.path()); }
    QTemporaryDir folder;
};

TEST_F(LayoutFileTest, ReadsTheBrandFileAndItsScrambledTwin) {
    // Both files have to give the same content through the same calls; only IsScrambled may
    // differ, and the expected answer is taken from the file name.
    for (const char* name : {"brand-sample.lbl", "brand-scrambled.lbl"}) {
        SCOPED_TRACE(name);
        TLayoutFile file;
        file.Open(LayoutFixture(name));
        EXPECT_EQ(file.GetBrandName(), QStringLiteral("Fixture Brand"));
        EXPECT_EQ(file.IsScrambled(), QByteArray(name).contains("scrambled"));
        QStringList names;
        file.GetLayoutNames(names);
        EXPECT_EQ(names, (QStringList{QStringLiteral("Round 2 in."), QStringLiteral("A4 2 x 7")}));
        EXPECT_EQ(file.FindLayout(QStringLiteral("Withdrawn")), nullptr); // deleted

        // Lookup ignores case: the stored name is "A4 2 x 7".
        const std::unique_ptr<CAnnotationLayout> a4 = file.FindLayout(QStringLiteral("a4 2 X 7"));
        ASSERT_NE(a4, nullptr);
        // A4 in 1440ths of an inch: 210 mm / 25.4 x 1440 rounds to 11906, and 297 mm to 16838.
        EXPECT_EQ(a4->GetPageSize(), QSize(11906, 16838));
        EXPECT_EQ(a4->GetMargins(), QSize(283, 850));
        EXPECT_EQ(a4->GetLabelSize(), QSize(5669, 2155));
        EXPECT_EQ(a4->GetNumAcrossDown(), QSize(2, 7));
        EXPECT_EQ(a4->GetRepeatSize(), QSize(5669, 2155));
        EXPECT_EQ(a4->GetLabelType(), 2);
        ASSERT_EQ(a4->GetAnnotationList().size(), 2u);
        EXPECT_EQ(a4->GetAnnotationList()[0].colour(), Colour(0x0000FF));
        EXPECT_EQ(a4->ShapeObjects().size(), 4u); // a composite oval (three objects) and a line

        // A round label is a circle as wide as the vertical repeat, whatever size the block stores.
        const std::unique_ptr<CAnnotationLayout> round = file.FindLayout(QStringLiteral("Round 2 in."));
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(round->GetLblShape(), 2);
        EXPECT_EQ(round->GetLabelSize(), QSize(3100, 3100));
    }
}

TEST_F(LayoutFileTest, SavingIntoAnEmptyInstallationWritesTheDocumentedBytes) {
    const CLabelLayout layout = AddressLayout();
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Address 3 x 10"), &layout),
              TLayoutFile::SaveResult::Saved);
    // Comparing whole files also pins the header and unused bytes, which a read through the same
    // class could not show to be right.
    EXPECT_EQ(FileBytes(UserFile()), FileBytes(LayoutFixture("user-address.lbl")));

    TLayoutFile file;
    // This call also loads the folder's user file, so FindLayout below works without a separate
    // Open.
    ASSERT_TRUE(file.UserLayoutExistsIn(folder.path(), QStringLiteral("ADDRESS 3 x 10")));
    const std::unique_ptr<CAnnotationLayout> back = file.FindLayout(QStringLiteral("Address 3 x 10"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPageSize(), layout.GetPageSize());
    EXPECT_EQ(back->GetMargins(), layout.GetMargins());
    EXPECT_EQ(back->GetLabelSize(), layout.GetLabelSize());
    EXPECT_EQ(back->GetNumAcrossDown(), layout.GetNumAcrossDown());
    EXPECT_EQ(back->GetRepeatSize(), layout.GetRepeatSize());
    EXPECT_EQ(back->GetLblShape(), 1);
    ASSERT_EQ(back->GetAnnotationList().size(), 3u);
    EXPECT_EQ(back->GetAnnotationList()[1].GetText(), QStringLiteral("A")); // one character survives
    EXPECT_EQ(back->GetAnnotationList()[2].GetText(), QString());           // empty reads back empty
    EXPECT_EQ(back->GetAnnotationList()[0].GetCornerSize(), QSize(180, 180));
}

TEST_F(LayoutFileTest, ReplacesCaseInsensitivelyAndDeletesByOneByte) {
    // The two layouts differ in their counts alone, so the counts read back later tell which save
    // won.
    CLabelLayout first = AddressLayout();
    CLabelLayout second = AddressLayout();
    second.SetNumAcrossDown(2, 5);
    // The name is 59 characters long. The field holds 48 bytes, 47 for the name and one for its
    // terminator, so a suffix added at the end is lost and both long names are stored alike.
    const QString longName = QStringLiteral("A layout name that runs on well past forty-seven characters");
    using R = TLayoutFile::SaveResult;
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Mine"), &first), R::Saved);
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), longName, &first), R::Saved);
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("MINE"), &second), R::Saved);
    // The order goes from Mine, long to long, MINE after the third save, and to MINE, long after
    // this one.
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), longName + QStringLiteral(" (changed)"), &second), R::Saved);
    // Replaced layouts move to the end; the long name is stored cut, so the second save replaced the first.
    EXPECT_EQ(NamesIn(UserFile()), (QStringList{QStringLiteral("MINE"), longName.left(47)}));
    TLayoutFile file;
    file.Open(UserFile());
    EXPECT_EQ(file.FindLayout(QStringLiteral("mine"))->GetNumAcrossDown(), QSize(2, 5));

    const QByteArray before = FileBytes(UserFile());
    // A null layout means delete. The record stays in the file and is marked by one byte, so the
    // size and the offsets of the other records do not change.
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Mine"), nullptr), R::Saved);
    const QByteArray after = FileBytes(UserFile());
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(NamesIn(UserFile()), QStringList{longName.left(47)});
}

TEST_F(LayoutFileTest, RefusesNamesOutsideWindows1252AndReportsWriteFailures) {
    const CLabelLayout layout = AddressLayout();
    // Both É and € exist in Windows-1252, so this name can be stored and comes back unchanged.
    EXPECT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Étiquette €"), &layout),
              TLayoutFile::SaveResult::Saved);
    EXPECT_EQ(NamesIn(UserFile()), QStringList{QStringLiteral("Étiquette €")});
    // Cyrillic letters have no place in that code page. The save is refused, and the check after
    // it shows that the file still lists what it did before.
    EXPECT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Ярлык"), &layout),
              TLayoutFile::SaveResult::NameNotWritable);
    EXPECT_EQ(NamesIn(UserFile()), QStringList{QStringLiteral("Étiquette €")});
    // A missing folder is not created, so the write fails and is reported as a result of its own,
    // apart from a bad name.
    EXPECT_EQ(TLayoutFile::SaveUserLayoutIn(folder.filePath(QStringLiteral("missing/folder")), QStringLiteral("Mine"),
                                            &layout),
              TLayoutFile::SaveResult::WriteFailed);
}

TEST_F(LayoutFileTest, AHeaderOnlyUserFileTakesItsFirstRecordAfterTheHeader) {
    // Deleting from a missing file leaves the header alone; a save then puts its record at offset 57.
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("x"), nullptr),
              TLayoutFile::SaveResult::Saved);
    EXPECT_EQ(FileBytes(UserFile()).size(), TLayoutFile::kHeaderSize);
    const CLabelLayout layout = AddressLayout();
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(folder.path(), QStringLiteral("Address 3 x 10"), &layout),
              TLayoutFile::SaveResult::Saved);
    // The bytes match those of a save into an empty folder, so it makes no difference whether the
    // header was written earlier or together with the record.
    EXPECT_EQ(FileBytes(UserFile()), FileBytes(LayoutFixture("user-address.lbl")));
}

// Reading every name of a damaged file must end, and every read stays inside the bytes (the sanitizer
// build checks that).
void ReadEverything(const QString& path) {
    TLayoutFile file;
    file.Open(path);
    QStringList names;
    file.GetLayoutNames(names);
    // The layouts found are thrown away; what matters is that each lookup ends and stays within
    // the data.
    for (const QString& name : names)
        file.FindLayout(name);
    // A fixed name is looked up as well, so the search also runs when the damage left no names to
    // list, as in a file of length zero.
    file.FindLayout(QStringLiteral("A4 2 x 7"));
}

TEST_F(LayoutFileTest, EveryTruncationReadsWithoutOverrun) {
    for (const char* name : {"brand-sample.lbl", "user-address.lbl", "brand-scrambled.lbl"}) {
        const QByteArray whole = FileBytes(LayoutFixture(name));
        // Runs from an empty file up to one byte short of the whole, so a cut falls at every
        // position in the header, records, blocks and annotations.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            // A new file each time: rewriting a truncated file makes the file system flush it to disk.
            const QString cut = folder.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(length));
            WriteBytes(cut, whole.left(length));
            ReadEverything(cut);
        }
    }
    // A cut inside the last annotation keeps the layout and the annotations before it.
    const QByteArray whole = FileBytes(LayoutFixture("user-address.lbl"));
    // The last two bytes belong to the third annotation, the one with empty text, so two of the
    // three remain.
    WriteBytes(UserFile(), whole.left(whole.size() - 2));
    TLayoutFile file;
    file.Open(UserFile());
    const std::unique_ptr<CAnnotationLayout> cut = file.FindLayout(QStringLiteral("Address 3 x 10"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetAnnotationList().size(), 2u);
}

// One way to damage brand-sample.lbl: the bytes overwrite the file from offset at, and names lists
// what must still be found afterwards.
struct DamageCase {
    const char* what;
    qsizetype at;
    QByteArray bytes;
    QStringList names;
};

TEST_F(LayoutFileTest, LoopsBadOffsetsAndBadLengthsAreSkipped) {
    const QByteArray brand = FileBytes(LayoutFixture("brand-sample.lbl"));
    // Copies the number in the byte order of the machine: on a little-endian one, 57 becomes 39 00
    // 00 00.
    const auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    // Within a record the name starts at 0, the block offset at 51 and the next offset at 55, so
    // the first record's link is at 57 + 55 = 112. A bad link ends the list after that record,
    // while a bad block offset drops one layout and the chain goes on. A bad annotation length
    // leaves the names alone.
    const QString round = QStringLiteral("Round 2 in."), a4 = QStringLiteral("A4 2 x 7");
    // The records of brand-sample.lbl stand at 57, 197 and 371.
    const std::vector<DamageCase> cases = {
        {"first record names itself", 57 + 55, u32(57), {round}},
        {"last record points back to the first", 371 + 55, u32(57), {round, a4}},
        {"next offset past the end", 57 + 55, u32(0x7FFFFFF0), {round}},
        {"next offset inside the header", 57 + 55, u32(3), {round}},
        {"block offset past the end", 57 + 51, u32(0xFFFFFFF0), {a4}},
        {"annotation length under 33", 57 + 60 + 46 + 1, QByteArray("\x05\x00", 2), {round, a4}},
        {"annotation length past the end", 57 + 60 + 46 + 1, QByteArray("\xff\xff", 2), {round, a4}},
        {"name without terminator", 57, QByteArray(48, 'N'), {QString(47, QLatin1Char('N')), a4}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = brand;
        // Takes out as many bytes as it puts in, so the offsets in the rest of the file still
        // hold; the size check confirms it.
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_EQ(damaged.size(), brand.size());
        WriteBytes(UserFile(), damaged);
        EXPECT_EQ(NamesIn(UserFile()), c.names);
        // Listing names is not enough, since damage in a block or an annotation length is met when
        // the layout itself is read.
        ReadEverything(UserFile());
    }
}

} // namespace
