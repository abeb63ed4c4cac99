// Reads arbitrary bytes as an engine label stream through the archive, under the limits that readers
// of untrusted files use. The first byte chooses the form: bit 0 a bare label body (the version from
// the next two bytes) instead of a tagged label, bit 1 a device that cannot tell its size. A label that
// reads completely is written again, and that output must read back.

#include "framework/core/archive.h"
#include "qvd32/label/CQVDLabel.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A buffer that hides its size, like a pipe.
class SequentialBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    bool isSequential() const override { return true; }
};

std::unique_ptr<CQVDLabel> ReadLabel(QByteArray bytes, bool bare, int version, bool sequential) {
    std::unique_ptr<QBuffer> device = sequential ? std::make_unique<SequentialBuffer>() : std::make_unique<QBuffer>();
    device->setData(bytes);
    device->open(QIODevice::ReadOnly);
    fw::Archive ar(*device, fw::Archive::load);
    if (!bare) return ar.ReadObjectAs<CQVDLabel>();
    auto label = std::make_unique<CQVDLabel>();
    label->SerializeBody(ar, version);
    return label;
}

QByteArray WriteLabel(CQVDLabel& label) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    ar.WriteObject(&label);
    ar.Close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool bare = data[0] & 1;
    const bool sequential = data[0] & 2;
    const int version = 100 + (data[1] | (data[2] << 8)) % 201; // 100..300
    const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    std::unique_ptr<CQVDLabel> label;
    try {
        label = ReadLabel(bytes, bare, version, sequential);
    } catch (const fw::ArchiveException&) {
        return 0; // the expected way to refuse damaged input
    }
    if (!label) return 0;
    // What was read must write and read back.
    const QByteArray again = WriteLabel(*label);
    try {
        ReadLabel(again, false, 300, false);
    } catch (const fw::ArchiveException&) {
        std::abort();
    }
    return 0;
}
