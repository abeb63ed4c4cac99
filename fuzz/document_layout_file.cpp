// Reads arbitrary bytes as a label layout library file, as the library pages do: the directory chain, then
// every layout block with its annotations built into engine objects and copied into a label.

#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/LayoutDirectory.h"
#include "labelstock/files/TLayoutFile.h"
#include "qvd32/label/CQVDLabel.h"

#include <QGuiApplication>

#include <cstdint>

namespace {
// Annotation texts are fitted with the font metrics, which need the GUI application.
QGuiApplication* application = nullptr;
} // namespace

// Fontconfig keeps what it learns of every face name the annotation texts ask for, for the life of the process
// (Qt asks it once per new name): a cache, not a leak of the reader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.size() < TLayoutFile::kHeaderSize) return 0;
    if (bytes[56] != 0) TLayoutFile::ScrambleBody(bytes);
    for (const labelstock::LayoutRecord& record : labelstock::WalkLayoutDirectory(bytes)) {
        CAnnotationLayout layout;
        if (!TLayoutFile::ReadLayout(layout, bytes, qsizetype(record.blockOffset))) continue;
        CQVDLabel label;
        layout.CopyToLabel(label);
    }
    return 0;
}
