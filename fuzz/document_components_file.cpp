// Reads arbitrary bytes as the installation's custom objects file ("components.qvp"), as the main frame does
// at start. A collection that reads must write again, and that output must read back with the same names.

#include "document/components/TComponents.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Objects lay out text while they are read, which needs the GUI application.
QApplication* componentsFuzzApp = nullptr;

std::unique_ptr<TComponents> ReadComponentsBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        fw::Archive ar(buffer, fw::Archive::load);
        return ar.ReadObjectAs<TComponents>();
    } catch (const fw::Exception&) {
        return nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    componentsFuzzApp = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<TComponents> read =
        ReadComponentsBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!read) return 0;
    QByteArray again;
    QBuffer out(&again);
    out.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(out, fw::Archive::store);
        ar.WriteObject(read.get());
        ar.Close();
    }
    std::unique_ptr<TComponents> reread = ReadComponentsBytes(again);
    if (!reread || reread->GetCount() != read->GetCount()) std::abort();
    for (int i = 0; i < read->GetCount(); ++i) {
        const TComponent* a = read->GetAt(i);
        const TComponent* b = reread->GetAt(i);
        if (!a != !b || (a && a->GetName() != b->GetName())) std::abort();
    }
    return 0;
}
