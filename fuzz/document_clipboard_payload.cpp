// Reads arbitrary bytes as the private clipboard type that carries label objects between copies of the
// program, as a paste does with what another process put on the system clipboard. A payload that reads
// must write again, and that output must read back.

#include "document/clipboard/ClipboardPayload.h"
#include "qvd32/label/CQVDLabel.h"

#include <QApplication>
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

// Objects lay out text while they are read, which needs the GUI application.
QApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray identity;
    CQVDLabel copied, referenced;
    if (!ClipboardPayload::Read(bytes, identity, copied, referenced)) return 0;
    const QByteArray again = ClipboardPayload::Write(identity, copied, referenced);
    QByteArray identityAgain;
    CQVDLabel copiedAgain, referencedAgain;
    if (!ClipboardPayload::Read(again, identityAgain, copiedAgain, referencedAgain)) std::abort();
    if (identityAgain != identity) std::abort();
    if (copiedAgain.GetAllLabelObjs().size() != copied.GetAllLabelObjs().size()) std::abort();
    return 0;
}
