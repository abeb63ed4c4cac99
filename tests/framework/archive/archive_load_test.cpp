// Reading archives: text forms, schemas, class and index checks, and the limits that keep damaged or
// hostile input from crashing, leaking or allocating what the input does not hold.

#include "archive_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace archivetest;
using Cause = fw::ArchiveException::Cause;

namespace {

// An input device that remembers the largest read it was asked for, and can hide its size.
class ProbeDevice : public QIODevice {
public:
    ProbeDevice(QByteArray data, bool sequential) : data_(std::move(data)), sequential_(sequential) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return sequential_; }
    qint64 size() const override { return sequential_ ? 0 : data_.size(); }
    qint64 largestRequest = 0;

protected:
    qint64 readData(char* out, qint64 max) override {
        largestRequest = std::max(largestRequest, max);
        const qint64 at = sequential_ ? cursor_ : pos();
        const qint64 n = std::min<qint64>(max, data_.size() - at);
        if (n <= 0) return sequential_ ? -1 : 0;
        std::memcpy(out, data_.constData() + at, size_t(n));
        cursor_ = at + n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    bool sequential_;
    qint64 cursor_ = 0;
};

std::optional<Cause> LoadFailsFrom(QIODevice& device, const std::function<void(fw::Archive&)>& read,
                                   const fw::ArchiveLimits& limits = {}) {
    try {
        fw::Archive ar(device, fw::Archive::load, nullptr, limits);
        read(ar);
    } catch (const fw::ArchiveException& e) {
        return e.cause;
    }
    return std::nullopt;
}

void ReadAnyObject(fw::Archive& ar) {
    ar.ReadObjectAs<fw::Object>();
}

TEST(ArchiveLoad, EightBitTextIsWindows1252) {
    const char16_t expected[] = u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
                                u"\u008D\u017D\u008F\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122"
                                u"\u0161\u203A\u0153\u009D\u017E\u0178";
    Bytes b;
    b.U8(32);
    for (int i = 0x80; i <= 0x9F; ++i)
        b.U8(unsigned(i));
    b.U8(0xFF).U16(300).Raw(QByteArray(299, 'x') + '\xE9'); // the 16-bit form of the 8-bit ladder
    b.U8(0xFF).U16(0xFFFF).U32(2).Raw("\xA0\xFF");          // the 32-bit form
    b.U8(0);
    QString high, longer, dwordForm, empty("not empty");
    Load(b.data, [&](fw::Archive& ar) { ar >> high >> longer >> dwordForm >> empty; });
    EXPECT_EQ(high, QString::fromUtf16(expected));
    EXPECT_EQ(longer, QString(299, u'x') + QChar(0xE9));
    EXPECT_EQ(dwordForm, QString::fromUtf16(u"\u00A0\u00FF"));
    EXPECT_TRUE(empty.isEmpty());
}

// A versionable class accepts any stored schema; every object of the class sees the schema stored with
// its class tag, once.
TEST(ArchiveLoad, VersionableSchemaIsTheStoredOne) {
    for (const unsigned schema : {102u, 103u, 110u}) {
        SCOPED_TRACE(schema);
        const QByteArray bytes = Bytes().NewClass(schema, "TestVersioned").I32(7).U16(0x8001).I32(8).data;
        Load(bytes, [&](fw::Archive& ar) {
            const auto first = ar.ReadObjectAs<TestVersioned>();
            const auto second = ar.ReadObjectAs<TestVersioned>();
            EXPECT_EQ(first->firstSchema, schema);
            EXPECT_EQ(first->secondSchema, fw::Archive::kNoObjectSchema);
            EXPECT_EQ(first->value, 7);
            EXPECT_EQ(second->firstSchema, schema);
            EXPECT_EQ(second->value, 8);
            EXPECT_EQ(ar.GetObjectSchema(), fw::Archive::kNoObjectSchema);
        });
    }
}

TEST(ArchiveLoad, RefusedClassesAndSchemas) {
    const std::unordered_set<std::string> onlyVersioned{"TestVersioned"};
    fw::ArchiveLimits whitelist;
    whitelist.allowedClasses = &onlyVersioned;
    const QByteArray guide = Bytes().NewClass(103, "TestGuide").I32(1).I32(2).data;

    struct Case {
        const char* what;
        QByteArray bytes;
        const fw::ClassInfo* requested;
        fw::ArchiveLimits limits;
        Cause cause;
    };
    const Case cases[] = {
        {"schema differs, not versionable",
         Bytes().NewClass(102, "TestGuide").I32(1).I32(2).data,
         nullptr,
         {},
         Cause::badSchema},
        {"unknown class", Bytes().NewClass(1, "TGuide").data, nullptr, {}, Cause::badClass},
        {"case differs", Bytes().NewClass(103, "testguide").data, nullptr, {}, Cause::badClass},
        {"name of 64 characters", Bytes().NewClass(1, QByteArray(64, 'A')).data, nullptr, {}, Cause::badClass},
        {"name cut short", Bytes().U16(0xFFFF).U16(103).U16(9).Raw("TestGu").data, nullptr, {}, Cause::badClass},
        {"no schema: run-time type only",
         Bytes().NewClass(0xFFFF, "TestDynamicOnly").data,
         nullptr,
         {},
         Cause::badClass},
        {"no schema: creatable", Bytes().NewClass(0xFFFF, "TestCreateOnly").data, nullptr, {}, Cause::badClass},
        {"not on the class list", guide, nullptr, whitelist, Cause::badClass},
        {"not the requested class", guide, &RUNTIME_CLASS(TestVersioned), {}, Cause::badClass},
        {"a base of the requested class", guide, &RUNTIME_CLASS(TestDerivedGuide), {}, Cause::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFails(
                      c.bytes, [&](fw::Archive& ar) { delete ar.ReadObject(c.requested); }, c.limits),
                  c.cause);
        EXPECT_EQ(Tracked::live, 0);
    }

    // The derived class is what a reader of the base asks for; the class list lets it through.
    const std::unordered_set<std::string> guides{"TestDerivedGuide"};
    fw::ArchiveLimits allowGuides;
    allowGuides.allowedClasses = &guides;
    Load(
        Bytes().NewClass(1, "TestDerivedGuide").I32(5).I32(6).data,
        [](fw::Archive& ar) { EXPECT_EQ(ar.ReadObjectAs<TestGuide>()->vertical, 6); }, allowGuides);
}

TEST(ArchiveLoad, BadIndices) {
    const QByteArray guide = Bytes().NewClass(103, "TestGuide").I32(1).I32(2).data; // class 1, object 2
    struct Case {
        const char* what;
        QByteArray bytes;
        const fw::ClassInfo* requested;
        Cause cause;
    };
    const Case cases[] = {
        {"object reference before any object", Bytes().U16(0x0002).data, nullptr, Cause::badIndex},
        {"class reference before any class", Bytes().U16(0x8001).data, nullptr, Cause::badIndex},
        {"object reference beyond the map", Bytes().Raw(guide).U16(0x0003).data, nullptr, Cause::badIndex},
        {"object reference to a class", Bytes().Raw(guide).U16(0x0001).data, nullptr, Cause::badIndex},
        {"class reference to an object", Bytes().Raw(guide).U16(0x8002).data, nullptr, Cause::badIndex},
        {"big class reference beyond the map", Bytes().Raw(guide).U16(0x7FFF).U32(0x80000005).data, nullptr,
         Cause::badIndex},
        {"big object reference beyond the map", Bytes().Raw(guide).U16(0x7FFF).U32(0x7FFFFFFF).data, nullptr,
         Cause::badIndex},
        {"reference to an object of another class", Bytes().Raw(guide).U16(0x0002).data,
         &RUNTIME_CLASS(TestDerivedGuide), Cause::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = [&](fw::Archive& ar) {
            std::unique_ptr<fw::Object> first;
            if (c.bytes.startsWith(guide)) first.reset(ar.ReadObject(nullptr));
            ar.ReadObject(c.requested);
        };
        EXPECT_EQ(LoadFails(c.bytes, read), c.cause);
        EXPECT_EQ(Tracked::live, 0);
    }
}

// An object whose reading failed is gone, so a later reference to it is a bad index, not a dangling
// pointer, even when the reader carried on after the failure.
TEST(ArchiveLoad, ObjectsOfAFailedReadCannotBeReferenced) {
    // Class TestTolerant 1, its object 2, class TestVersioned 3, the refused object 4, then a reference to 4.
    const QByteArray bytes =
        Bytes().NewClass(1, "TestTolerant").NewClass(103, "TestVersioned").I32(-1).U16(0x0004).data;
    EXPECT_EQ(LoadFails(bytes, ReadAnyObject), Cause::badIndex);
    EXPECT_EQ(Tracked::live, 0);
}

// A reader may drop an object it read (a record it does not keep); a later reference to it is a bad index.
TEST(ArchiveLoad, ObjectsDestroyedByTheirReaderCannotBeReferenced) {
    const QByteArray bytes = Bytes().NewClass(103, "TestGuide").I32(1).I32(2).U16(0x0002).data;
    const auto read = [](fw::Archive& ar) {
        delete ar.ReadObject(nullptr);
        ar.ReadObject(nullptr);
    };
    EXPECT_EQ(LoadFails(bytes, read), Cause::badIndex);
    EXPECT_EQ(Tracked::live, 0);
}

// Owned reads never hand out an object twice: an array that names one object twice is refused.
TEST(ArchiveLoad, OwnedReadsRefuseReferences) {
    const QByteArray array = Bytes()
                                 .NewClass(1, "TestNode")
                                 .Text("root")
                                 .I32(0)
                                 .U16(2)
                                 .U16(0x8001)
                                 .Text("child")
                                 .I32(1)
                                 .U16(0)
                                 .U16(0x0003)
                                 .data;
    EXPECT_EQ(LoadFails(array, ReadAnyObject), Cause::badIndex);
    EXPECT_EQ(Tracked::live, 0);
}

TEST(ArchiveLoad, CountsAndLengthsAreBounded) {
    fw::ArchiveLimits small;
    small.maxCount = 100;
    small.maxStringUnits = 100;
    const QByteArray bigText = Bytes().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(101).Raw(QByteArray(202, 'x')).data;
    const auto readText = [](fw::Archive& ar) {
        QString s;
        ar >> s;
    };
    const auto readCount = [](fw::Archive& ar) { ar.ReadCount(); };
    EXPECT_EQ(LoadFails(bigText, readText, small), Cause::bufferFull);
    EXPECT_EQ(LoadFails(Bytes().U16(101).Raw(QByteArray(200, 'x')).data, readCount, small), Cause::bufferFull);
    EXPECT_EQ(LoadFails(Bytes().U16(0xFFFF).U32(0xFFFFFFFE).U32(0).data, readCount), Cause::bufferFull);
    // Within the limit but more than the input holds.
    EXPECT_EQ(LoadFails(Bytes().U16(10).Raw("123456789").data, readCount), Cause::endOfFile);
    EXPECT_EQ(LoadFails(Bytes().U8(0xFF).U16(0xFFFE).U8(10).Raw("123456789").data, readText), Cause::endOfFile);
}

// A bogus length is refused before its bytes are read (input of known size) or read in bounded steps
// (input that cannot tell its size): nothing near the claimed size is requested or allocated.
TEST(ArchiveLoad, BogusLengthsAllocateNothingBig) {
    fw::ArchiveLimits generous;
    generous.maxStringUnits = qint64(1) << 40;
    generous.maxCount = quint64(1) << 40;
    const QByteArray hugeText = Bytes().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0).Raw("abcd").data;
    const QByteArray hugeArray = Bytes()
                                     .NewClass(1, "TestNode")
                                     .Text("n")
                                     .I32(0)
                                     .U16(0xFFFF)
                                     .U32(0xFFFFFFF0)
                                     .U16(0x8001)
                                     .Text("c")
                                     .I32(0)
                                     .U16(0)
                                     .data;
    const auto readText = [](fw::Archive& ar) {
        QString s;
        ar >> s;
    };
    for (const bool sequential : {false, true}) {
        SCOPED_TRACE(sequential ? "sequential" : "known size");
        ProbeDevice text(hugeText, sequential);
        EXPECT_EQ(LoadFailsFrom(text, readText, generous), Cause::endOfFile);
        EXPECT_LE(text.largestRequest, sequential ? 64 * 1024 : 4);
        ProbeDevice array(hugeArray, sequential);
        EXPECT_EQ(LoadFailsFrom(array, ReadAnyObject, generous), Cause::endOfFile);
        EXPECT_LE(array.largestRequest, 16);
        EXPECT_EQ(Tracked::live, 0);
    }
}

TEST(ArchiveLoad, NestingDepthAndMapSizeAreBounded) {
    // A chain of nodes, each the only child of the one before.
    const auto chain = [](int depth) {
        Bytes b;
        b.NewClass(1, "TestNode").Text("").I32(0).U16(1);
        for (int i = 1; i < depth; ++i)
            b.U16(0x8001).Text("").I32(i).U16(1);
        b.U16(0x0000);
        return b.data;
    };
    fw::ArchiveLimits shallow;
    shallow.maxDepth = 8;
    EXPECT_EQ(LoadFails(chain(8), ReadAnyObject, shallow), std::nullopt);
    EXPECT_EQ(LoadFails(chain(9), ReadAnyObject, shallow), Cause::badIndex);
    EXPECT_EQ(Tracked::live, 0);

    // Class 1 and objects 2 and 3 fit a map of 4 entries (index 0 is the null object); object 4 does not.
    fw::ArchiveLimits tinyMap;
    tinyMap.maxMapCount = 4;
    const QByteArray guides = Bytes().NewClass(103, "TestGuide").U64(0).U16(0x8001).U64(0).U16(0x8001).U64(0).data;
    const auto readThree = [](fw::Archive& ar) {
        std::vector<std::unique_ptr<TestGuide>> read;
        for (int i = 0; i < 3; ++i)
            read.push_back(ar.ReadObjectAs<TestGuide>());
    };
    EXPECT_EQ(LoadFails(guides, readThree, tinyMap), Cause::badIndex);
    EXPECT_EQ(LoadFails(guides, readThree), std::nullopt);
    EXPECT_EQ(Tracked::live, 0);
}

// A tree of objects with texts in each length form and counts, cut after every byte: each cut ends in
// endOfFile (or badClass when it falls inside a class name), never in a crash, and leaves no object alive.
TEST(ArchiveLoad, TruncationAtEveryByte) {
    const QString longName(300, u'n');
    const QByteArray fixture = Bytes()
                                   .NewClass(1, "TestNode")
                                   .Text("root")
                                   .I32(1)
                                   .U16(2)
                                   .U16(0x8001)
                                   .Text("a")
                                   .I32(2)
                                   .U16(1)
                                   .U16(0x8001)
                                   .Text(QString::fromUtf16(u"\u20ACuro"))
                                   .I32(3)
                                   .U16(0)
                                   .U16(0x8001)
                                   .Text(longName)
                                   .I32(4)
                                   .U16(0xFFFF)
                                   .U32(0)
                                   .NewClass(102, "TestVersioned")
                                   .I32(5)
                                   .data;
    const auto read = [&](fw::Archive& ar) {
        const auto root = ar.ReadObjectAs<TestNode>();
        const auto versioned = ar.ReadObjectAs<TestVersioned>();
        ASSERT_TRUE(root && versioned);
        ASSERT_EQ(root->children.size(), 2u);
        ASSERT_EQ(root->children[0]->children.size(), 1u);
        EXPECT_EQ(root->children[0]->children[0]->name, QString::fromUtf16(u"\u20ACuro"));
        EXPECT_EQ(root->children[1]->name, longName);
        EXPECT_EQ(root->children[1]->number, 4);
        EXPECT_EQ(versioned->value, 5);
    };
    for (const bool sequential : {false, true}) {
        SCOPED_TRACE(sequential ? "sequential" : "known size");
        {
            ProbeDevice whole(fixture, sequential);
            EXPECT_EQ(LoadFailsFrom(whole, read), std::nullopt);
        }
        for (qsizetype cut = 0; cut < fixture.size(); ++cut) {
            ProbeDevice device(fixture.left(cut), sequential);
            const std::optional<Cause> cause = LoadFailsFrom(device, read);
            ASSERT_TRUE(cause == Cause::endOfFile || cause == Cause::badClass) << "cut at " << cut;
            ASSERT_EQ(Tracked::live, 0) << "cut at " << cut;
        }
    }
}

} // namespace
