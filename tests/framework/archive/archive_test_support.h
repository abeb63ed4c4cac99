#pragma once
// Test classes, a byte builder for hand-written archive fixtures, and store/load helpers.

#include "framework/core/archive.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace archivetest {

// Counts live instances, so a test can prove that a failed read left no object behind.
class Tracked : public fw::Object {
    FW_DECLARE_DYNAMIC(Tracked)
public:
    Tracked() { ++live; }
    Tracked(const Tracked& other) : fw::Object(other) { ++live; }
    ~Tracked() override { --live; }
    static inline int live = 0;
};

// Schema 103, not versionable: two 32-bit fields.
class TestGuide : public Tracked {
    FW_DECLARE_SERIAL(TestGuide)
public:
    int32_t position = 0;
    int32_t vertical = 0;
    void Serialize(fw::Archive& ar) override;
};

class TestDerivedGuide : public TestGuide {
    FW_DECLARE_SERIAL(TestDerivedGuide)
};

// Versionable schema 103: records what GetObjectSchema said, twice. A value of -1 makes it refuse itself
// (with an exception that is not an archive error) after reading all its bytes.
class TestVersioned : public Tracked {
    FW_DECLARE_SERIAL(TestVersioned)
public:
    uint32_t firstSchema = 0;
    uint32_t secondSchema = 0;
    int32_t value = 0;
    void Serialize(fw::Archive& ar) override;
};

// A tree: a name, a number and owned children.
class TestNode : public Tracked {
    FW_DECLARE_SERIAL(TestNode)
public:
    QString name;
    int32_t number = 0;
    std::vector<std::unique_ptr<TestNode>> children;
    void Serialize(fw::Archive& ar) override;
};

// Reads a TestVersioned, carries on when that object refuses itself, then reads a reference.
class TestTolerant : public Tracked {
    FW_DECLARE_SERIAL(TestTolerant)
public:
    bool childRefused = false;
    void Serialize(fw::Archive& ar) override;
};

// Run-time type only, and creatable but without a schema.
class TestDynamicOnly : public Tracked {
    FW_DECLARE_DYNAMIC(TestDynamicOnly)
};
class TestCreateOnly : public Tracked {
    FW_DECLARE_DYNCREATE(TestCreateOnly)
};

// Little-endian bytes written from the documented layout, independent of the archive code.
class Bytes {
public:
    Bytes& U8(unsigned v);
    Bytes& U16(unsigned v);
    Bytes& U32(uint32_t v);
    Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
    Bytes& U64(uint64_t v);
    Bytes& Raw(const QByteArray& bytes);
    // A text in the UTF-16 form: FF FE FF, the length ladder, the units.
    Bytes& Text(const QString& text);
    // The first object of a class: FFFF, schema, name length, name.
    Bytes& NewClass(unsigned schema, const QByteArray& name);
    QByteArray data;
};

QByteArray Store(const std::function<void(fw::Archive&)>& write);
// Runs read over the bytes; returns the cause of the ArchiveException it threw, or nullopt.
std::optional<fw::ArchiveException::Cause>
LoadFails(const QByteArray& bytes, const std::function<void(fw::Archive&)>& read, const fw::ArchiveLimits& limits = {});
void Load(const QByteArray& bytes, const std::function<void(fw::Archive&)>& read, const fw::ArchiveLimits& limits = {});

} // namespace archivetest
