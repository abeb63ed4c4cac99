// Reads arbitrary bytes as an archive of a few object kinds (nested owned objects, references, texts,
// counts, a versionable schema) under the limits that readers of untrusted files use. What reads
// completely is written again, and that output must read back and write identically.
//
// The first byte chooses the input device (bit 0: one that cannot tell its size) and whether the class
// list is enforced (bit 1); the rest is the archive.

#include "framework/core/archive.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fuzzarchive {

class FuzzLeaf : public fw::Object {
    FW_DECLARE_SERIAL(FuzzLeaf)
public:
    int32_t number = 0;
    double real = 0;
    QString text;
    void Serialize(fw::Archive& ar) override {
        if (ar.IsStoring()) {
            ar << number << real << text;
            return;
        }
        ar >> number >> real >> text;
        // A failure that is not an archive error must clean up the same way.
        if (number == 0x0BADF00D) throw std::runtime_error("refused by the object");
    }
};

class FuzzNode : public fw::Object {
    FW_DECLARE_SERIAL(FuzzNode)
public:
    QString name;
    int32_t flags = 0;
    std::vector<std::unique_ptr<fw::Object>> children;
    std::unique_ptr<fw::Object> ownedPeer;
    const fw::Object* peer = nullptr; // may be a reference to any object read before
    void Serialize(fw::Archive& ar) override {
        if (ar.IsStoring()) {
            ar << name << flags;
            fw::SerializeObArray(ar, children);
            ar.WriteObject(peer);
            return;
        }
        const uint32_t schema = ar.GetObjectSchema();
        ar >> name;
        if (schema >= 2) ar >> flags;
        fw::SerializeObArray(ar, children);
        bool isNew = false;
        fw::Object* read = ar.ReadObject(nullptr, &isNew);
        if (isNew) ownedPeer.reset(read);
        peer = read;
        // Touch the reference: a stale one would show up as a use after free.
        if (peer && !peer->IsKindOf(RUNTIME_CLASS(fw::Object))) std::abort();
    }
};

FW_IMPLEMENT_SERIAL(FuzzLeaf, fw::Object, 1)
FW_IMPLEMENT_SERIAL(FuzzNode, fw::Object, fw::VERSIONABLE_SCHEMA | 2)

// A device that hides its size, so the reader must take bogus lengths in bounded steps.
class SequentialBuffer : public QIODevice {
public:
    explicit SequentialBuffer(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>(max, data_.size() - cursor_);
        if (n <= 0) return -1;
        std::memcpy(out, data_.constData() + cursor_, size_t(n));
        cursor_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 cursor_ = 0;
};

using Objects = std::vector<std::unique_ptr<fw::Object>>;

constexpr int kMaxTopLevelObjects = 64;

fw::ArchiveLimits ReaderLimits(bool withClassList) {
    static const std::unordered_set<std::string> classes{"FuzzLeaf", "FuzzNode"};
    fw::ArchiveLimits limits;
    limits.maxCount = 4096;
    limits.maxStringUnits = 1 << 16;
    limits.maxDepth = 32;
    if (withClassList) limits.allowedClasses = &classes;
    return limits;
}

// Reads top-level objects until the input ends; false when the archive is refused.
bool ReadAll(QIODevice& device, const fw::ArchiveLimits& limits, Objects& out) {
    try {
        fw::Archive ar(device, fw::Archive::load, nullptr, limits);
        for (int i = 0; i < kMaxTopLevelObjects && !device.atEnd(); ++i)
            out.push_back(ar.ReadObjectAs<fw::Object>());
        return true;
    } catch (const fw::Exception&) {
    } catch (const std::runtime_error&) {
    }
    return false;
}

QByteArray WriteAll(const Objects& objects) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    for (const auto& object : objects)
        ar.WriteObject(object.get());
    ar.Close();
    return bytes;
}

} // namespace fuzzarchive

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fuzzarchive;
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const fw::ArchiveLimits limits = ReaderLimits(mode & 2);

    Objects objects;
    bool complete = false;
    if (mode & 1) {
        SequentialBuffer device(input);
        complete = ReadAll(device, limits, objects);
    } else {
        QByteArray copy = input;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        complete = ReadAll(device, limits, objects);
    }
    if (!complete) return 0;

    // What was read must write, read back and write the same bytes again.
    const QByteArray written = WriteAll(objects);
    QByteArray copy = written;
    QBuffer again(&copy);
    again.open(QIODevice::ReadOnly);
    Objects reread;
    if (!ReadAll(again, fw::ArchiveLimits{}, reread) || WriteAll(reread) != written) std::abort();
    return 0;
}
