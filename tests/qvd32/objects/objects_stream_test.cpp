// Every object class writes and reads back every stored property; streams written by this version
// stay readable; damaged streams end in the archive error.

#include "ObjectTestSupport.h"

#include "framework/core/archive.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"

#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace objtest;

namespace {

// Keys a class fixes itself, so they cannot differ from a fresh object.
std::set<QString> FixedKeys(const QString& className) {
    if (className == "CGroupedObject") return {"obj.rotation", "obj.offset"};
    if (className == "CPostnet") return {"bc.shape"};
    return {};
}

std::map<QString, QString> ToMap(const QStringList& lines) {
    std::map<QString, QString> m;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        m[line.left(eq)] = line.mid(eq + 1);
    }
    return m;
}

class ObjectRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(ObjectRoundTrip, EveryPropertySurvivesTheArchive) {
    std::unique_ptr<CLabelObj> original = CreateByName(GetParam());
    ASSERT_TRUE(original);
    SetAllProperties(*original);

    const QByteArray bytes = Write({original.get()});
    auto loaded = Read(bytes, 1);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_TRUE(loaded[0]);
    EXPECT_STREQ(loaded[0]->GetRuntimeClass().name, GetParam());
    EXPECT_EQ(Dump(*loaded[0]), Dump(*original));

    // The property values used are not the defaults, so a property the stream loses shows up.
    const auto fresh = ToMap(Dump(*CreateByName(GetParam())));
    const auto set = ToMap(Dump(*original));
    const auto fixed = FixedKeys(GetParam());
    for (const auto& [key, value] : fresh) {
        if (key == "class" || fixed.count(key)) continue;
        ASSERT_TRUE(set.count(key)) << key.toStdString();
        EXPECT_NE(set.at(key), value) << GetParam() << ": " << key.toStdString() << " was left at its default";
    }

    // Writing the loaded object again gives the same bytes.
    EXPECT_EQ(Write({loaded[0].get()}), bytes);
}

TEST_P(ObjectRoundTrip, CloneCopiesEveryProperty) {
    std::unique_ptr<CLabelObj> original = CreateByName(GetParam());
    SetAllProperties(*original, 3);
    original->SetVisible(false);
    std::unique_ptr<CLabelObj> copy = original->Clone();
    EXPECT_EQ(&copy->GetRuntimeClass(), &original->GetRuntimeClass());
    EXPECT_EQ(Dump(*copy), Dump(*original));
    EXPECT_TRUE(copy->IsVisible()); // visibility is a runtime switch, not a property
}

TEST_P(ObjectRoundTrip, TruncatedStreamsThrowTheArchiveError) {
    std::unique_ptr<CLabelObj> original = CreateByName(GetParam());
    SetAllProperties(*original);
    const QByteArray bytes = Write({original.get()});
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Read(bytes.left(n), 1), fw::ArchiveException) << "prefix of " << n << " bytes";
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ObjectRoundTrip, ::testing::ValuesIn(CreatableClassNames()),
                         [](const auto& info) { return std::string(info.param); });

// The fixture holds a text, a Code 128, a Data Matrix, a picture and a group (text + nested group with a
// rounded rectangle) in the first engine stream version (schema 300). data/make_object_fixtures.py writes it
// from the documented object records, apart from the engine, so a layout fault shared by the reader and the
// writer shows here.
const std::vector<const char*> kFixtureClasses = {"CText", "CCode128", "CDataMatrix", "CImage", "CGroupedObject"};

std::vector<std::unique_ptr<CLabelObj>> FixtureObjects() {
    std::vector<std::unique_ptr<CLabelObj>> objects;
    for (size_t i = 0; i < kFixtureClasses.size(); ++i) {
        objects.push_back(CreateByName(kFixtureClasses[i]));
        SetAllProperties(*objects.back(), int(i) + 1);
    }
    return objects;
}

QByteArray FixtureBytes() {
    QFile file(FixturePath("objects_schema300.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ObjectFixture, Schema300StreamStillReads) {
    std::vector<std::unique_ptr<CLabelObj>> loaded;
    try {
        loaded = Read(FixtureBytes(), int(kFixtureClasses.size()));
    } catch (const fw::ArchiveException& e) {
        FAIL() << "objects_schema300.bin: " << e.Message().trimmed().toStdString();
    }
    ASSERT_EQ(loaded.size(), kFixtureClasses.size());
    const auto expected = FixtureObjects();
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(loaded[i]);
        EXPECT_EQ(Dump(*loaded[i]), Dump(*expected[i])) << kFixtureClasses[i];
    }
}

TEST(ObjectFixture, TodaysWriterWritesTheFixture) {
    const auto expected = FixtureObjects();
    std::vector<const CLabelObj*> objects;
    for (const auto& obj : expected)
        objects.push_back(obj.get());
    const QByteArray written = Write(objects);
    const QByteArray bytes = FixtureBytes();
    const auto diff = std::mismatch(written.begin(), written.end(), bytes.begin(), bytes.end());
    EXPECT_TRUE(written == bytes) << "first difference at byte " << (diff.first - written.begin()) << " of "
                                  << written.size() << " / " << bytes.size();
}

TEST(ObjectFixture, EveryPrefixOfTheFixtureFailsCleanly) {
    const QByteArray bytes = FixtureBytes();
    ASSERT_FALSE(bytes.isEmpty());
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(Read(bytes.left(n), 5), fw::ArchiveException) << n;
}

// Offsets into a stored CRectangle: class tag (2 + 2 + 2 + 10 name bytes), then the object block.
constexpr int kRectBlock = 2 + 2 + 2 + 10;

TEST(ObjectStream, OutOfRangeEnumerationsAreClamped) {
    CRectangle rect;
    rect.SetReplication(3);
    rect.fillPattern = 6;
    QByteArray bytes = Write({&rect});
    // Base block: 10 x i32, float, i32 layer, u8 annotation, then i32 replication.
    const int replicationAt = kRectBlock + 10 * 4 + 4 + 4 + 1;
    bytes[replicationAt] = char(9);
    // CShape: 3 colours, pen width, then the fill pattern byte, after the base block's hideAtPrint and z.
    const int patternAt = replicationAt + 4 + 1 + 4 + 4 * 4;
    bytes[patternAt] = char(42);
    auto loaded = Read(bytes, 1);
    auto* r = dynamic_cast<CRectangle*>(loaded[0].get());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetReplication(), 0);
    EXPECT_EQ(r->fillPattern, CShape::kHollow);
}

TEST(ObjectStream, BogusGroupCountIsRefusedBeforeReading) {
    CGroupedObject group;
    QByteArray bytes = Write({&group});
    // The member count is the last field of an empty group.
    const qsizetype at = bytes.size() - 4;
    for (const quint32 bogus : {0xFFFFFFFFu, 2000000u, 3u}) {
        QByteArray damaged = bytes;
        std::memcpy(damaged.data() + at, &bogus, 4);
        EXPECT_THROW(Read(damaged, 1), fw::ArchiveException) << bogus;
    }
}

TEST(ObjectStream, UnknownClassIsRefused) {
    CRectangle rect;
    QByteArray bytes = Write({&rect});
    const qsizetype at = bytes.indexOf("CRectangle");
    ASSERT_GT(at, 0);
    bytes.replace(at, 10, "CUnknownXY");
    EXPECT_THROW(Read(bytes, 1), fw::ArchiveException);
}

TEST(ObjectStream, OtherSchemaIsRefused) {
    CText text;
    QByteArray bytes = Write({&text});
    // The schema follows the new-class tag 0xFFFF.
    bytes[2] = char(0x2D); // 301
    bytes[3] = char(0x01);
    EXPECT_THROW(Read(bytes, 1), fw::ArchiveException);
}

TEST(ObjectStream, GroupsNestedBeyondTheDepthLimitAreRefused) {
    std::unique_ptr<CLabelObj> inner = std::make_unique<CRectangle>();
    for (int depth = 0; depth < 80; ++depth) {
        auto group = std::make_unique<CGroupedObject>();
        std::vector<std::unique_ptr<CLabelObj>> members;
        members.push_back(std::move(inner));
        group->Create(std::move(members), nullptr);
        inner = std::move(group);
    }
    const QByteArray bytes = Write({inner.get()});
    EXPECT_THROW(Read(bytes, 1), fw::ArchiveException);
}

} // namespace

namespace {

TEST(ObjectClipboard, ObjectTravelsWithoutItsSource) {
    std::unique_ptr<CLabelObj> group = CreateByName("CGroupedObject");
    SetAllProperties(*group);
    QMimeData mime;
    mime.setData(CLabelObj::s_clipFormat, group->CacheGlobalData());
    std::unique_ptr<CLabelObj> back = CLabelObj::CreateFromOleData(mime);
    ASSERT_TRUE(back);
    auto* g = dynamic_cast<CGroupedObject*>(back.get());
    ASSERT_TRUE(g);
    auto* text = dynamic_cast<CText*>(g->GetObjects()[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetDataSourceId(), -1);
    EXPECT_EQ(back->GetBoundingBox(), group->GetBoundingBox());
}

TEST(ObjectClipboard, DamagedOrForeignDataGivesNothing) {
    CRectangle rect;
    const QByteArray bytes = rect.CacheGlobalData();
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(CLabelObj::CreateFromClipData(bytes.left(n)));
    EXPECT_FALSE(CLabelObj::CreateFromOleData(QMimeData()));
    // A registered class that is not an object is refused by name.
    QByteArray foreign = bytes;
    foreign.replace(foreign.indexOf("CRectangle"), 10, "CDataSourc");
    EXPECT_FALSE(CLabelObj::CreateFromClipData(foreign));
}

} // namespace
