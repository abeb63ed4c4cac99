/*
 * Stores labels, reads them back and compares the results, for the tagged archive stream and for
 * the bare form that starts with QVDL. One helper fills a label with varied content and another
 * compares two labels part by part; the round-trip tests rest on this pair. A second, small label
 * is checked against stored fixture files both by reading and by writing them. The last tests cut
 * or alter the bytes of the full label and check how reading fails.
 */
#include "LabelTestSupport.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

QString DataPath(const char* name) {
    return QDir(QStringLiteral(QUORVI_TEST_DATA_DIR)).filePath(QString::fromLatin1(name));
}

// A file that cannot be opened gives an empty array, so a missing fixture shows up in SameBytes as
// a difference at byte 0.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Equal bytes, or the offset of the first difference with the bytes around it.
::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected) {
    qsizetype at = 0;
    while (at < std::min(actual.size(), expected.size()) && actual[at] == expected[at])
        ++at;
    // The loop also stops when the shorter array ends. Success needs both to end there, so an
    // array that is merely the start of the other fails at its own length.
    if (at == actual.size() && at == expected.size()) return ::testing::AssertionSuccess();
    // Starting 16 bytes early puts the difference in the middle of the 32 bytes shown; near the
    // start of the file the window is held at 0.
    const qsizetype from = std::max<qsizetype>(0, at - 16);
    return ::testing::AssertionFailure() << "first difference at byte " << at << " (0x"
                                         << QByteArray::number(at, 16).toStdString() << ") of " << actual.size()
                                         << " / " << expected.size()
                                         << " bytes: " << actual.mid(from, 32).toHex(' ').toStdString() << " / "
                                         << expected.mid(from, 32).toHex(' ').toStdString();
}

// Why a label file does not load: the archive's error and the byte at which reading stopped.
std::string ReadError(const QString& path) {
    // Load reports only success or failure, so the file is read a second time here, with the
    // exception caught for its message.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "cannot open " + path.toStdString();
    // Peeking does not move the position, so a tagged file is still read from its first byte.
    const bool bare = file.peek(4) == "QVDL";
    try {
        // The bare header is four letters and a two-byte version. The body reader starts after
        // them and is given the version separately.
        if (bare) file.seek(6);
        fw::Archive ar(file, fw::Archive::load);
        if (bare)
            CQVDLabel().SerializeBody(ar, CQVDLabel::GetFileVersion(path));
        else
            ar.ReadObjectAs<CQVDLabel>();
    } catch (const fw::ArchiveException& e) {
        return e.Message().toStdString() + " Reading stopped at byte " + std::to_string(file.pos()) + ".";
    }
    return "the archive reads it";
}

// Bar codes and shapes carry their subtype in the low bits of the kind. The list holds 3 + 15 + 4
// = 22 kinds; the group is left to Fill, because it needs members.
std::vector<quint16> AllObjectKinds() {
    std::vector<quint16> kinds = {kKindText, kKindRichText, kKindPicture};
    for (int s = 1; s <= 15; ++s)
        kinds.push_back(quint16(kKindBarCode | s));
    for (int s = 1; s <= 4; ++s)
        kinds.push_back(quint16(kKindShape | s));
    return kinds;
}

const int kAllSourceKinds[] = {kSourceConstant, kSourceDateTime,     kSourceDatabase, kSourceMergeFile,
                               kSourceLink,     kSourceSerialNumber, kSourceFormula};

// A label that uses every part of the stream: every object kind (one group of two), every source kind,
// three pages with markup, layout, layers, passwords, printer, tabs, connections.
void Fill(CQVDLabel& label) {
    label.SetDescription("Shelf label", "Ann", "edit-pw", "print-pw");
    CLabelLayout layout;
    layout.SetNumAcrossDown(3, 10);
    layout.SetRepeatSize(4000, 1440);
    layout.SetLabelSize(3800, 1400);
    layout.SetBrandName("Brand");
    layout.SetLayoutName("5160");
    label.SetLayout(&layout);
    label.GetLayers().AddLayer();
    label.GetLayers().ActivateLayer(1, false);
    label.GetPreferences()->SetPrintEmptyBarCodes(false);
    label.GetTextTabs()->SetTabs({720, 2000});
    label.GetTextTabs()->SetDefTabWidth(500);
    label.SetPrinterName("drv", "Office", "lp0");
    // The length is given because the data holds a zero byte; without it the array would end after
    // two bytes.
    label.SetDevMode(QByteArray("\x01\x02\x00\x03", 4));
    label.GetOrvaneConnection()->SetUrl("https://kdw.example");
    label.GetOrvaneConnection()->SetUserName("ann");
    label.GetOrvaneConnection()->SetGroupTypeId(5);
    label.GetOrvaneConnection()->SetServiceName("Labels");
    label.GetDataSources()->Add(std::make_unique<TDataSource>("Parts", "Driver=QSQLITE;Database=p.db"));
    label.AddPage();
    label.AddPage();
    // Markup belongs to the current page, so page 1 must be chosen first. The choice itself is
    // also compared after loading.
    label.SetCurPage(1);
    label.SetMarkupData("ink on page 1");

    int n = 0;
    for (quint16 kind : AllObjectKinds()) {
        std::unique_ptr<CLabelObj> obj = CObjectFactory::CreateLabelObj(kind);
        ASSERT_TRUE(obj) << std::hex << kind;
        // Each object gets its own position, so objects that come back in the wrong order are
        // noticed.
        obj->SetPosition(100 * n, -50 * n);
        // The remainders keep the label within the 3 x 10 layout and the page within the three
        // pages. Object 21, for example, goes to label (0, 1) on page 0.
        obj->SetLabel(QPoint(n % 3, n % 10));
        obj->SetPage(n % 3);
        // The objects on page 2 go to layer 2, the others to layer 0, so both values pass through
        // the stream.
        obj->SetLayerID(n % 3 == 2 ? 2 : 0);
        if (dynamic_cast<CDataObject*>(obj.get())) {
            // Only data objects take a source; n % 7 steps through the seven source kinds.
            std::unique_ptr<CDataSource> ds = CObjectFactory::CreateDataSource(kAllSourceKinds[n % 7]);
            ASSERT_TRUE(ds);
            ds->SetName(QStringLiteral("F%1").arg(n));
            label.AddObject(std::move(obj), std::move(ds));
        } else {
            label.AddObject(std::move(obj), -1);
        }
        ++n;
    }
    std::vector<std::unique_ptr<CLabelObj>> members;
    members.push_back(CObjectFactory::CreateLabelObj(kKindText));
    members.push_back(CObjectFactory::CreateLabelObj(int(kKindShape) | int(kShapeLine)));
    // Members are not added to the label one by one, so they take their ids from it here. The
    // round-trip test later finds them by these ids.
    members[0]->SetID(label.AllocateId());
    members[1]->SetID(label.AllocateId());
    // The source goes into the label first, because the member refers to it by the id that this
    // returns.
    static_cast<CDataObject*>(members[0].get())->SetDataSourceId(label.AddDataSource(std::make_unique<CDataSource>()));
    auto group = std::make_unique<CGroupedObject>();
    group->Create(std::move(members), &label.GetLayout());
    label.AddObject(std::move(group), 0);
}

// Objects and sources are compared by index, so their order counts as well. The size checks must
// be fatal, since the loops index both lists by the length of the first.
void ExpectSameObjects(const CQVDLabel& a, const CQVDLabel& b) {
    const auto objsA = a.GetAllLabelObjs();
    const auto objsB = b.GetAllLabelObjs();
    ASSERT_EQ(objsA.size(), objsB.size());
    for (size_t i = 0; i < objsA.size(); ++i) {
        // The stored bytes cover every stored property of the object and its members.
        EXPECT_EQ(labeltest::Store(objsA[i]), labeltest::Store(objsB[i])) << "object " << i;
        // Runtime classes are compared by address, which tells whether both objects are of the
        // same class.
        EXPECT_EQ(&objsA[i]->GetRuntimeClass(), &objsB[i]->GetRuntimeClass());
    }
    const auto dsA = a.GetAllDataSources();
    const auto dsB = b.GetAllDataSources();
    ASSERT_EQ(dsA.size(), dsB.size());
    for (size_t i = 0; i < dsA.size(); ++i) {
        EXPECT_EQ(dsA[i]->GetID(), dsB[i]->GetID());
        EXPECT_EQ(&dsA[i]->GetRuntimeClass(), &dsB[i]->GetRuntimeClass());
        EXPECT_TRUE(dsA[i]->SameSettings(*dsB[i])) << "source " << dsA[i]->GetID();
    }
}

// The labels are not const because markup can be read only for the current page; the page is put
// back afterwards. Pass false for a bare file, which carries no tabs, connection or data source
// list.
void ExpectSameLabel(CQVDLabel& a, CQVDLabel& b, bool withConnections = true) {
    QString d1, a1, e1, p1, d2, a2, e2, p2;
    a.GetDescription(d1, a1, e1, p1);
    b.GetDescription(d2, a2, e2, p2);
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(a.GetLayout() == b.GetLayout());
    EXPECT_TRUE(a.GetLayers() == b.GetLayers());
    EXPECT_TRUE(*a.GetPreferences() == *b.GetPreferences());
    QString x1, y1, z1, x2, y2, z2;
    a.GetPrinterName(x1, y1, z1);
    b.GetPrinterName(x2, y2, z2);
    EXPECT_EQ(QStringList({x1, y1, z1}), QStringList({x2, y2, z2}));
    EXPECT_EQ(a.GetDevMode(), b.GetDevMode());
    if (withConnections) {
        EXPECT_TRUE(*a.GetTextTabs() == *b.GetTextTabs());
        EXPECT_TRUE(*a.GetOrvaneConnection() == *b.GetOrvaneConnection());
        EXPECT_TRUE(*a.GetDataSources() == *b.GetDataSources());
    }
    ASSERT_EQ(a.GetNumPages(), b.GetNumPages());
    EXPECT_EQ(a.GetCurPage(), b.GetCurPage());
    const int current = a.GetCurPage();
    for (int p = 0; p < a.GetNumPages(); ++p) {
        a.SetCurPage(p);
        b.SetCurPage(p);
        EXPECT_EQ(a.GetMarkupData(), b.GetMarkupData());
    }
    a.SetCurPage(current);
    b.SetCurPage(current);
    ExpectSameObjects(a, b);
    // Ids are drawn from copies, so the comparison uses none up in the labels themselves. Equal
    // results show that the next free id survived the file.
    EXPECT_EQ(CQVDLabel(a).AllocateId(), CQVDLabel(b).AllocateId());
}

TEST(LabelFile, EveryObjectAndSourceKindRoundTrips) {
    CQVDLabel label;
    Fill(label);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray bytes = labeltest::Store(&label);
    auto back = labeltest::Load<CQVDLabel>(bytes);
    ASSERT_TRUE(back);
    ExpectSameLabel(label, *back);
    // The edit password was set in lower case: the check ignores case.
    EXPECT_TRUE(back->CheckEditPassword("EDIT-PW"));
    EXPECT_TRUE(back->CheckPrintPassword("print-pw"));
    // The identity is not carried over by the stream; a loaded label has one of its own.
    EXPECT_NE(back->GetIdentity(), label.GetIdentity());
    // Writing the loaded label gives the same bytes.
    EXPECT_TRUE(SameBytes(labeltest::Store(back.get()), bytes));
    // Members of a group come back owned by their group.
    bool sawGroup = false;
    for (CLabelObj* obj : back->GetAllLabelObjs())
        if (auto* g = dynamic_cast<CGroupedObject*>(obj)) {
            sawGroup = true;
            EXPECT_TRUE(g->IsOwning());
            EXPECT_EQ(g->GetObjects().size(), 2u);
            for (CLabelObj* m : g->GetObjects())
                EXPECT_EQ(back->GetObject(m->GetID()), m);
        }
    EXPECT_TRUE(sawGroup);
}

// A source can be without a user in two ways: it was never tied to an object, or its object was
// removed. Neither kind may appear in the stored label.
TEST(LabelFile, OnlySourcesInUseAreWritten) {
    CQVDLabel label;
    // The id returned here serves below both to remove the object and to look up its source.
    const int used = label.AddObject(std::make_unique<CText>(), std::make_unique<CDataSource>());
    const int unused = label.AddDataSource(std::make_unique<CDataSource>());
    const int removed = label.AddObject(std::make_unique<CText>(), std::make_unique<CDataSource>());
    label.RemoveObject(removed);
    auto back = labeltest::RoundTrip(label);
    ASSERT_TRUE(back);
    EXPECT_NE(back->GetDataSource(used), nullptr);
    EXPECT_EQ(back->GetDataSource(unused), nullptr);
    EXPECT_EQ(back->GetDataSource(removed), nullptr);
}

TEST(LabelFile, NoSecretReachesTheFile) {
    CQVDLabel label;
    label.SetDescription("", "", "Zebra-Edit", "Zebra-Print");
    label.GetOrvaneConnection()->SetPassword("Zebra-Server");
    label.GetDataSources()->Add(std::make_unique<TDataSource>("db", "DSN=x;PWD=Zebra-Db"));
    const QByteArray bytes = labeltest::Store(&label);
    // A 16-bit string may begin at an even or an odd byte, so the stream is decoded from both
    // offsets. Five bytes, for example, give two characters from byte 0 and two from byte 1. The
    // 8-bit search follows separately.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2) +
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 1), (bytes.size() - 1) / 2);
    EXPECT_FALSE(text.contains("Zebra", Qt::CaseInsensitive));
    EXPECT_FALSE(bytes.contains("Zebra"));
}

TEST(LabelFile, FilesAndVersions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path, so a case can be written and examined in one expression. The files
    // stay in the directory, and the last loop of this test loads some of them again by name.
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Builds the start of a tagged stream: two FF bytes, the schema and the name length, each low
    // byte first, then the name and some padding. Schema 300 is written as 2C 01.
    const auto tag = [](quint16 schema, const QByteArray& name) {
        QByteArray b;
        b.append("\xFF\xFF", 2);
        b.append(char(schema & 0xFF)).append(char(schema >> 8));
        b.append(char(name.size() & 0xFF)).append(char(name.size() >> 8));
        return b + name + QByteArray(8, '\0');
    };
    // A tagged file counts from 300 upwards and a bare one from 100 to 299; anything outside its
    // own range gives -1. A newer tagged version is still reported, although Load refuses it
    // below.
    struct Case {
        const char* name;
        QByteArray bytes;
        int version;
    } cases[] = {
        {"empty", {}, -1},
        {"short", QByteArray("\xFF\xFF\x2C\x01", 4), -1},
        {"text", "hello world, not a label", -1},
        {"current", tag(300, "CQVDLabel"), 300},
        {"newer", tag(301, "CQVDLabel"), 301},
        {"old schema tag", tag(299, "CQVDLabel"), -1},
        {"other class", tag(300, "CLayers"), -1},
        {"bare 299", QByteArray("QVDL\x2B\x01", 6), 299},
        {"bare 100", QByteArray("QVDL\x64\x00", 6), 100},
        {"bare 99", QByteArray("QVDL\x63\x00", 6), -1},
        {"bare 300", QByteArray("QVDL\x2C\x01", 6), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQVDLabel::GetFileVersion(write(c.name, c.bytes)), c.version) << c.name;
    EXPECT_EQ(CQVDLabel::GetFileVersion(dir.filePath("missing")), -1);
    EXPECT_EQ(CQVDLabel::GetQVDFileSchema(), 300);

    // A label written as a document loads; so does a bare label file.
    CQVDLabel label;
    Fill(label);
    ASSERT_FALSE(HasFatalFailure());
    // The label is only the first part of a document, so Load must stop at its end and ignore what
    // follows.
    const QString doc = write("doc.qvl", labeltest::Store(&label) + QByteArray("trailing document data"));
    EXPECT_GE(CQVDLabel::GetFileVersion(doc), 300);
    CQVDLabel loaded;
    ASSERT_TRUE(loaded.Load(doc));
    ExpectSameLabel(label, loaded);

    const QString bare = dir.filePath("bare.lbl");
    ASSERT_TRUE(label.SaveBare(bare));
    EXPECT_EQ(CQVDLabel::GetFileVersion(bare), 299);
    CQVDLabel fromBare;
    // The odd width is set before loading so that the 720 found later proves a reset, not a value
    // left alone.
    fromBare.GetTextTabs()->SetDefTabWidth(999);
    ASSERT_TRUE(fromBare.Load(bare));
    ExpectSameLabel(label, fromBare, false);
    EXPECT_EQ(fromBare.GetTextTabs()->GetDefTabWidth(), 720); // not in a bare file: defaults
    EXPECT_EQ(fromBare.GetDataSources()->GetCount(), 0);
    EXPECT_EQ(fromBare.GetOrvaneConnection()->GetGroupTypeId(), -1);
    // Version 300 belongs to the tagged form, so the bare writer must refuse it.
    EXPECT_FALSE(label.SaveBare(dir.filePath("x"), 300));

    // Anything else fails and leaves the label reset.
    for (const char* name : {"text", "newer", "bare 299"}) {
        CQVDLabel l;
        l.AddObject(std::make_unique<CText>(), -1);
        EXPECT_FALSE(l.Load(dir.filePath(name))) << name;
        EXPECT_TRUE(l.GetAllLabelObjs().empty());
    }
}

// The label that the fixtures hold. data/make_label_fixtures.py writes them from the documented stream
// layout, apart from the engine, so a layout fault shared by the reader and the writer shows here.
void FillFixture(CQVDLabel& label) {
    label.SetDescription("Fixture label", "QuorviStudio", "", "");
    CLabelLayout layout;
    layout.SetNumAcrossDown(2, 5);
    layout.SetRepeatSize(6000, 2880);
    layout.SetLabelSize(5760, 2880);
    layout.SetLayoutName("Fixture 2x5");
    label.SetLayout(&layout);
    label.GetLayers().AddLayer();
    label.GetTextTabs()->SetTabs({1440});
    label.SetPrinterName("driver", "device", "output");
    label.GetOrvaneConnection()->SetUrl("https://kdw.example");
    label.GetDataSources()->Add(std::make_unique<TDataSource>("Parts", "DSN=parts"));
    label.AddPage();
    label.SetMarkupData("markup");
    auto ds = std::make_unique<CDataSource>();
    ds->SetName("PartNo");
    ds->SetData("A-100");
    auto text = std::make_unique<CText>();
    text->SetPosition(720, -720);
    text->SetPage(0);
    label.AddObject(std::move(text), std::move(ds));
}

void CheckFixture(const CQVDLabel& label) {
    QString d, a, e, p;
    label.GetDescription(d, a, e, p);
    EXPECT_EQ(d, QStringLiteral("Fixture label"));
    EXPECT_EQ(a, QStringLiteral("QuorviStudio"));
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(2, 5));
    EXPECT_EQ(label.GetLayout().GetLayoutName(), QStringLiteral("Fixture 2x5"));
    // AddLayer was called once, so a new label already has two layers.
    EXPECT_EQ(label.GetLayers().GetCount(), 3);
    EXPECT_EQ(label.GetNumPages(), 2);
    // Fatal, because the next line takes the first object without looking.
    ASSERT_EQ(label.GetAllLabelObjs().size(), 1u);
    const CLabelObj* obj = label.GetAllLabelObjs()[0];
    EXPECT_NE(dynamic_cast<const CText*>(obj), nullptr);
    EXPECT_EQ(obj->GetPosition(), QPoint(720, -720));
    ASSERT_NE(label.GetDataSource(obj), nullptr);
    EXPECT_EQ(label.GetDataSource(obj)->GetName(), QStringLiteral("PartNo"));
    EXPECT_EQ(label.GetDataSource(obj)->GetData(), QStringLiteral("A-100"));
}

TEST(LabelFile, FixturesStillRead) {
    for (const char* name : {"label-300.qvl", "label-299.lbl"}) {
        SCOPED_TRACE(name);
        CQVDLabel label;
        // The message is built only when the assertion fails, so the second reading costs nothing
        // in a good run.
        ASSERT_TRUE(label.Load(DataPath(name))) << ReadError(DataPath(name));
        CheckFixture(label);
    }
    // Tabs and data sources exist only in the tagged form, so they are checked here and not in
    // CheckFixture, which serves both files.
    CQVDLabel current;
    ASSERT_TRUE(current.Load(DataPath("label-300.qvl")));
    EXPECT_EQ(current.GetTextTabs()->GetTabs(), std::vector<int>{1440});
    EXPECT_EQ(current.GetDataSources()->GetCount(), 1);
}

// The opposite direction of the reading test: one label, built in memory, must give both fixtures
// exactly, the tagged one through Store and the bare one through SaveBare.
TEST(LabelFile, TodaysWriterWritesTheFixtures) {
    CQVDLabel label;
    FillFixture(label);
    EXPECT_TRUE(SameBytes(labeltest::Store(&label), ReadAll(DataPath("label-300.qvl")))) << "label-300.qvl";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(label.SaveBare(dir.filePath("bare.lbl")));
    EXPECT_TRUE(SameBytes(ReadAll(dir.filePath("bare.lbl")), ReadAll(DataPath("label-299.lbl")))) << "label-299.lbl";
}

// ---- damaged input ----

QByteArray SampleStream() {
    CQVDLabel label;
    Fill(label);
    return labeltest::Store(&label);
}

// Reading must end in the archive error; any other exception or a crash fails.
bool FailsWithArchiveError(const QByteArray& bytes) {
    try {
        auto label = labeltest::Load<CQVDLabel>(bytes);
        return false;
    } catch (const fw::ArchiveException&) {
        return true;
    }
}

TEST(LabelFile, TruncatedStreamsFailAtEveryByte) {
    const QByteArray bytes = SampleStream();
    ASSERT_FALSE(HasFatalFailure());
    // The lengths run from 0 to one byte short; the full length is left out because it loads. The
    // assertion stops at the first length that does not fail as expected.
    for (qsizetype n = 0; n < bytes.size(); ++n)
        ASSERT_TRUE(FailsWithArchiveError(bytes.left(n))) << "length " << n;
}

TEST(LabelFile, BogusCountsAndUnknownClassesFail) {
    const QByteArray bytes = SampleStream();
    ASSERT_FALSE(HasFatalFailure());
    // Every 32-bit window set to a huge count: reading fails cleanly or (where the window held no
    // count) still succeeds; it never crashes or allocates wildly.
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 3) {
        QByteArray damaged = bytes;
        // Read low byte first this is 0x7FFFFFF0, a huge number that is still positive as a signed
        // value. Four bytes replace four, so nothing behind them moves.
        damaged.replace(at, 4, QByteArray("\xF0\xFF\xFF\x7F", 4));
        try {
            labeltest::Load<CQVDLabel>(damaged);
        } catch (const fw::ArchiveException&) {
        }
    }
    // Each new name is as long as the old one, so the stored name length stays right and only the
    // class lookup can fail.
    const struct {
        const char* from;
        const char* to;
    } renames[] = {{"CText", "CTexx"}, {"CLayers", "CLayerz"}, {"CDateTime", "CDateTimf"}};
    for (const auto& r : renames) {
        QByteArray damaged = bytes;
        const qsizetype at = damaged.indexOf(r.from);
        ASSERT_GE(at, 0) << r.from;
        damaged.replace(at, qsizetype(strlen(r.from)), r.to);
        EXPECT_TRUE(FailsWithArchiveError(damaged)) << r.to;
    }
    // A class that exists but does not belong at that place.
    QByteArray wrong = bytes;
    const qsizetype at = wrong.indexOf("CPreferences");
    ASSERT_GE(at, 0);
    wrong.replace(at, 12, "CTextTabs\0\0\0");
    EXPECT_TRUE(FailsWithArchiveError(wrong));
}

TEST(LabelFile, LoadOfADamagedFileFailsAndResets) {
    QTemporaryDir dir;
    const QByteArray bytes = SampleStream();
    ASSERT_FALSE(HasFatalFailure());
    // Ten bytes end inside the class name of the opening tag, so not even the version can be read.
    // The longer cuts get past the tag and fail in the body, the last one with a single byte
    // lacking.
    for (qsizetype n : {qsizetype(10), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
        QFile f(dir.filePath("cut.qvl"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes.left(n));
        // Closing writes out the buffered bytes, so Load sees the whole cut file.
        f.close();
        CQVDLabel label;
        label.AddObject(std::make_unique<CText>(), -1);
        EXPECT_FALSE(label.Load(f.fileName())) << n;
        EXPECT_TRUE(label.GetAllLabelObjs().empty());
    }
}

} // namespace
