// Golden bytes of what the archive writes, and that the reader takes the same bytes back.

#include "archive_test_support.h"

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Builds a text of n units that runs through a to z over and over, so a dropped or shifted unit
// shows up in a comparison. It needs n of at least 1, because s[0] is written without a check;
// TextLengthForms therefore makes its empty text itself.
QString Units(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(QChar(u'a' + i % 26));
    s[0] = QChar(0x20AC); // one unit outside Latin-1 shows the UTF-16 encoding
    return s;
}

// Gives only the units of a text, low byte first and without mark or length: U+20AC becomes AC 20.
// It goes through Bytes and not through an archive, so the expected value doesn't depend on the
// code under test.
QByteArray Utf16(const QString& s) {
    Bytes b;
    for (const QChar c : s)
        b.U16(c.unicode());
    return b.data;
}

// Each length form of a text at its boundaries: the byte form up to 254 characters, the 16-bit form
// from 255 up to 65533, the 32-bit form from 65534.
TEST(ArchiveStore, TextLengthForms) {
    struct Case {
        int length;
        QByteArray header;
    };
    // Each header starts with the mark FF FE FF. Length 254 fits the next byte as FE; 255 can't,
    // since FF there announces the 16-bit form, so it becomes FF, then FF 00. Length 65534 would
    // read FE FF in 16 bits, which after the FF spells the mark again; it is written as FF, FF FF,
    // then FE FF 00 00.
    const Case cases[] = {
        {0, QByteArray::fromHex("FFFEFF00")},         {1, QByteArray::fromHex("FFFEFF01")},
        {254, QByteArray::fromHex("FFFEFFFE")},       {255, QByteArray::fromHex("FFFEFFFFFF00")},
        {65533, QByteArray::fromHex("FFFEFFFFFDFF")}, {65534, QByteArray::fromHex("FFFEFFFFFFFFFEFF0000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Length 0 is stored from a null QString. The check on back still holds, because QString's
        // == treats null and empty as equal.
        const QString text = c.length ? Units(c.length) : QString();
        const QByteArray bytes = Store([&](fw::Archive& ar) { ar << text; });
        EXPECT_EQ(bytes, c.header + Utf16(text));
        QString back;
        Load(bytes, [&](fw::Archive& ar) { ar >> back; });
        EXPECT_EQ(back, text);
    }
}

TEST(ArchiveStore, CountForms) {
    struct Case {
        quint64 count;
        QByteArray bytes;
    };
    // 0xFFFF in the 16-bit place announces a 32-bit count, so 0xFFFE is the largest short one. The
    // count 0xFFFF itself already needs the long form: FF FF, then FF FF 00 00.
    const Case cases[] = {
        {0, QByteArray::fromHex("0000")},
        {0xFFFE, QByteArray::fromHex("FEFF")},
        {0xFFFF, QByteArray::fromHex("FFFFFFFF0000")},
        {0x10000, QByteArray::fromHex("FFFF00000100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const QByteArray bytes = Store([&](fw::Archive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes);
        quint64 back = 0;
        Load(bytes, [&](fw::Archive& ar) { back = ar.ReadCount(0); });
        EXPECT_EQ(back, c.count);
    }
}

TEST(ArchiveStore, NumbersAreLittleEndian) {
    const QByteArray bytes = Store([](fw::Archive& ar) {
        // The casts choose the operator and with it the width: -2 takes two bytes as int16_t, four
        // as int32_t and eight as qint64. Nothing is written between the values, so the result is
        // exactly 41 bytes. The float 1.5f is 0x3FC00000 and the double 1.5 is 0x3FF8000000000000,
        // both low byte first.
        ar << uint8_t(0x12) << int16_t(-2) << uint16_t(0xABCD) << int32_t(-2) << uint32_t(0x01020304) << 1.5f << 1.5
           << qint64(-2) << uint64_t(0x0102030405060708);
    });
    EXPECT_EQ(bytes, QByteArray::fromHex("12"
                                         "FEFF"
                                         "CDAB"
                                         "FEFFFFFF"
                                         "04030201"
                                         "0000C03F"
                                         "000000000000F83F"
                                         "FEFFFFFFFFFFFFFF"
                                         "0807060504030201"));
}

// Class 1 and object 2 for the first guide; the second is written as class reference 0x8001 and is
// object 3; a pointer written again is a reference to its object index; null is 0x0000.
TEST(ArchiveStore, ObjectTagsShareOneIndexSpace) {
    TestGuide first;
    first.position = 10;
    first.vertical = 1;
    TestGuide second;
    second.position = -20;
    const QByteArray bytes = Store([&](fw::Archive& ar) {
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        ar.WriteObject(nullptr);
        ar.WriteObject(&first);
        ar.WriteObject(&second);
    });
    // Only the first writing of an object carries its fields. The two repeats and the null are
    // bare 16-bit tags, so the fixture ends in 00 00 02 00 03 00.
    const QByteArray expected = Bytes()
                                    .NewClass(103, "TestGuide")
                                    .I32(10)
                                    .I32(1)
                                    .U16(0x8001)
                                    .I32(-20)
                                    .I32(0)
                                    .U16(0x0000)
                                    .U16(0x0002)
                                    .U16(0x0003)
                                    .data;
    EXPECT_EQ(bytes, expected);

    // The reads must follow the order of the writes. The first two results are new objects that a
    // and b take over; the repeats return the same pointers and must not be given a second owner,
    // or the objects would be deleted twice.
    Load(bytes, [](fw::Archive& ar) {
        std::unique_ptr<fw::Object> a(ar.ReadObject(&RUNTIME_CLASS(TestGuide)));
        std::unique_ptr<fw::Object> b(ar.ReadObject(&RUNTIME_CLASS(TestGuide)));
        EXPECT_EQ(ar.ReadObject(nullptr), nullptr);
        EXPECT_EQ(ar.ReadObject(&RUNTIME_CLASS(TestGuide)), a.get());
        EXPECT_EQ(ar.ReadObject(nullptr), b.get());
        EXPECT_EQ(static_cast<TestGuide*>(a.get())->position, 10);
        EXPECT_EQ(static_cast<TestGuide*>(b.get())->position, -20);
    });
}

// Indices from 0x7FFF on take the escape tag 0x7FFF and a 32-bit value (with the high bit for classes).
TEST(ArchiveStore, BigIndicesUseTheEscapeTag) {
    // Class 1, objects 2..0x7FFF.
    std::vector<TestGuide> guides(0x7FFE);
    // The guides use up the indices to 0x7FFF, so the class of late1 gets 0x8000, late1 itself
    // 0x8001 and late2 0x8002.
    TestVersioned late1;
    TestVersioned late2;
    const QByteArray bytes = Store([&](fw::Archive& ar) {
        for (const TestGuide& g : guides)
            ar.WriteObject(&g);
        ar.WriteObject(&guides.back()); // object 0x7FFF
        ar.WriteObject(&late1);         // class 0x8000, object 0x8001
        ar.WriteObject(&late2);         // class reference 0x8000
        ar.WriteObject(&late1);
    });
    // This is only the tail, from the repeated last guide on. After the escape tag, 0x80008000 is
    // class index 0x8000 with the high bit set, while 0x8001 without that bit refers to the object
    // late1.
    const QByteArray expected = Bytes()
                                    .U16(0x7FFF)
                                    .U32(0x7FFF)
                                    .NewClass(103, "TestVersioned")
                                    .I32(0)
                                    .U16(0x7FFF)
                                    .U32(0x80008000)
                                    .I32(0)
                                    .U16(0x7FFF)
                                    .U32(0x8001)
                                    .data;
    EXPECT_EQ(bytes.right(expected.size()), expected);
    // Skips the first guide with its class header: 6 bytes for FFFF, schema and name length, 9 for
    // the letters of TestGuide and 8 for the two fields. At offset 23 the second guide begins, 10
    // bytes long: the class reference and its fields.
    const qsizetype firstGuide = 6 + 9 + 8;
    EXPECT_EQ(bytes.mid(firstGuide, 10), Bytes().U16(0x8001).I32(0).I32(0).data);

    Load(bytes, [&](fw::Archive& ar) {
        std::vector<std::unique_ptr<TestGuide>> read;
        for (size_t i = 0; i < guides.size(); ++i)
            read.push_back(ar.ReadObjectAs<TestGuide>());
        EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
        auto a = ar.ReadObjectAs<TestVersioned>();
        auto b = ar.ReadObjectAs<TestVersioned>();
        ASSERT_TRUE(b);
        EXPECT_EQ(ar.ReadObject(nullptr), a.get());
    });
    // The loaded objects died with the lambda's locals, so just the 32766 guides, late1 and late2
    // may still be counted.
    EXPECT_EQ(Tracked::live, int(guides.size()) + 2);
}

TEST(ArchiveStore, RefusesClassesWithoutSchema) {
    TestDynamicOnly dynamicOnly;
    TestCreateOnly createOnly;
    // The casts give both list entries one type, which the loop needs to deduce its range. Each
    // object has its own try, so a refusal of the first doesn't hide the result of the second.
    for (const fw::Object* object :
         {static_cast<const fw::Object*>(&dynamicOnly), static_cast<const fw::Object*>(&createOnly)}) {
        try {
            Store([&](fw::Archive& ar) { ar.WriteObject(object); });
            ADD_FAILURE() << "written";
        } catch (const fw::ArchiveException& e) {
            EXPECT_EQ(e.cause, fw::ArchiveException::badClass);
        }
    }
}

TEST(ArchiveStore, WrongDirectionAndClosedArchiveThrow) {
    QByteArray out;
    QBuffer buffer(&out);
    // Open for both directions, so the refusals below come from the mode of the archive and not
    // from the device.
    buffer.open(QIODevice::ReadWrite);
    fw::Archive storing(buffer, fw::Archive::store);
    int32_t v = 0;
    try {
        storing >> v;
        ADD_FAILURE();
    } catch (const fw::ArchiveException& e) {
        EXPECT_EQ(e.cause, fw::ArchiveException::writeOnly);
    }
    storing.Close();
    EXPECT_THROW(storing << v, fw::ArchiveException);

    // Reuses the buffer after the storing archive was closed. The test reads no value through this
    // archive, so the content doesn't matter.
    fw::Archive loading(buffer, fw::Archive::load);
    try {
        loading << v;
        ADD_FAILURE();
    } catch (const fw::ArchiveException& e) {
        EXPECT_EQ(e.cause, fw::ArchiveException::readOnly);
    }
}

} // namespace
