/*
 * Gives the archive tests both sides of a comparison: Store and Load run a real fw::Archive over a
 * buffer in memory, while Bytes spells out the same layout by hand. The Serialize methods serve
 * both directions and branch on IsStoring, so where they do both, reads must keep the order of the
 * writes. The wider Bytes calls split their value, low half first, down to U8, and return the
 * builder so that calls chain.
 */
#include "archive_test_support.h"

#include <stdexcept>

namespace archivetest {

FW_IMPLEMENT_DYNAMIC(Tracked, fw::Object)
FW_IMPLEMENT_SERIAL(TestGuide, Tracked, 103)
FW_IMPLEMENT_SERIAL(TestDerivedGuide, TestGuide, 1)
FW_IMPLEMENT_SERIAL(TestVersioned, Tracked, fw::VERSIONABLE_SCHEMA | 103)
FW_IMPLEMENT_SERIAL(TestNode, Tracked, 1)
FW_IMPLEMENT_SERIAL(TestTolerant, Tracked, 1)
FW_IMPLEMENT_DYNAMIC(TestDynamicOnly, Tracked)
FW_IMPLEMENT_DYNCREATE(TestCreateOnly, Tracked)

void TestGuide::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << position << vertical;
    } else {
        ar >> position >> vertical;
    }
}

void TestVersioned::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << value;
    } else {
        firstSchema = ar.GetObjectSchema();
        secondSchema = ar.GetObjectSchema();
        ar >> value;
        if (value == -1) throw std::runtime_error("refused");
    }
}

void TestTolerant::Serialize(fw::Archive& ar) {
    // Storing writes no fields, so the bytes this class reads have to be built by hand.
    if (ar.IsStoring()) return;
    try {
        ar.ReadObjectAs<TestVersioned>();
    } catch (const std::runtime_error&) {
        childRefused = true;
    }
    ar.ReadObject(nullptr);
}

void TestNode::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << name << number;
    } else {
        ar >> name >> number;
    }
    // Stands outside the branch because the one call serves both directions; the children follow
    // the number in the bytes.
    fw::SerializeObArray(ar, children);
}

Bytes& Bytes::U8(unsigned v) {
    // The mask lets U16 pass its value unsplit: 0x8001 gives 01, then 80.
    data.append(char(v & 0xFF));
    return *this;
}

Bytes& Bytes::U16(unsigned v) {
    return U8(v).U8(v >> 8);
}

Bytes& Bytes::U32(uint32_t v) {
    return U16(v & 0xFFFF).U16(v >> 16);
}

Bytes& Bytes::U64(uint64_t v) {
    return U32(uint32_t(v)).U32(uint32_t(v >> 32));
}

Bytes& Bytes::Raw(const QByteArray& bytes) {
    data.append(bytes);
    return *this;
}

Bytes& Bytes::Text(const QString& text) {
    const auto n = uint64_t(text.size());
    U8(0xFF).U16(0xFFFE);
    if (n < 0xFF) {
        U8(unsigned(n));
    } else if (n < 0xFFFE) {
        U8(0xFF).U16(unsigned(n));
    } else {
        U8(0xFF).U16(0xFFFF).U32(uint32_t(n));
    }
    for (const QChar c : text)
        U16(c.unicode());
    return *this;
}

Bytes& Bytes::NewClass(unsigned schema, const QByteArray& name) {
    return U16(0xFFFF).U16(schema).U16(unsigned(name.size())).Raw(name);
}

// An exception from write skips Close and reaches the caller, which RefusesClassesWithoutSchema
// relies on.
QByteArray Store(const std::function<void(fw::Archive&)>& write) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    write(ar);
    ar.Close();
    return out;
}

void Load(const QByteArray& bytes, const std::function<void(fw::Archive&)>& read, const fw::ArchiveLimits& limits) {
    // QBuffer takes a pointer to a non-const array, hence the copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load, nullptr, limits);
    read(ar);
}

// Only an ArchiveException becomes a return value; others, such as the runtime_error of
// TestVersioned, pass through to the caller.
std::optional<fw::ArchiveException::Cause>
LoadFails(const QByteArray& bytes, const std::function<void(fw::Archive&)>& read, const fw::ArchiveLimits& limits) {
    try {
        Load(bytes, read, limits);
    } catch (const fw::ArchiveException& e) {
        return e.cause;
    }
    return std::nullopt;
}

} // namespace archivetest
