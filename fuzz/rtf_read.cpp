// Reads arbitrary text as RTF, as a rich text pasted or dropped from another program arrives, under the
// reader's default limits; what it read is written as RTF again and that is read back. The input is UTF-8
// (the clipboard's text/rtf is decoded before the reader sees it).

#include "framework/core/rtf/rtfreader.h"
#include "framework/core/rtf/rtfwriter.h"

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {
QGuiApplication* rtfFuzzApp = nullptr;
} // namespace

// Fontconfig keeps what it learns of every face name a document asks for, for the life of the process: a cache,
// not a leak of the reader's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    rtfFuzzApp = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString rtf = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument read;
    fw::ReadRtf(rtf, read);
    QTextDocument again;
    fw::ReadRtf(fw::WriteRtf(read), again);
    return 0;
}
