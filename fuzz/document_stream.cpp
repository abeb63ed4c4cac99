// Reads arbitrary bytes as a label document stream, as opening a document does after the file checks:
// the label, the document's settings, guides, grid and prototypes. Damage after the label resets the damaged
// parts; a document that reads must write again, and that output must read back whole.

#include "document/CQuorviID32Doc.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The prototypes lay out text, which needs the GUI application.
QApplication* application = nullptr;

bool ReadDocument(CQuorviID32Doc& doc, const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        fw::Archive ar(buffer, fw::Archive::load, &doc);
        doc.Serialize(ar);
        ar.Close();
    } catch (const fw::Exception&) {
        return false; // the expected way to refuse a damaged label
    }
    return true;
}

QByteArray WriteDocument(CQuorviID32Doc& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store, &doc);
    doc.Serialize(ar);
    ar.Close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto doc = std::make_unique<CQuorviID32Doc>();
    if (!ReadDocument(*doc, bytes)) return 0;
    // Whatever was read is a whole document again.
    for (int kind : {0x0100, 0x0200, 0x0300, 0x0401, 0x0402, 0x0403, 0x0404, 0x0500})
        if (!doc->GetDefaultObject(kind)) std::abort();
    const QByteArray again = WriteDocument(*doc);
    auto copy = std::make_unique<CQuorviID32Doc>();
    if (!ReadDocument(*copy, again)) std::abort();
    if (!copy->GetDamagedParts().isEmpty()) std::abort();
    if (copy->GetGuides().size() != doc->GetGuides().size()) std::abort();
    return 0;
}
