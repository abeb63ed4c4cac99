// The private clipboard type: a magic tag, the identity block and the two labels as archive objects.

#include "document/clipboard/ClipboardPayload.h"

#include "framework/core/archive.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelStream.h"
#include "qvd32/objects/CLabelObj.h"

#include <QBuffer>

#include <memory>
#include <string>
#include <unordered_set>

const QString ClipboardPayload::kMimeType = QStringLiteral("application/x-quorvistudio-label-objects");

namespace {

constexpr quint32 kClipboardPayloadMagic = 0x51434C50; // "QCLP"
constexpr quint32 kClipboardPayloadVersion = 1;

// The classes a label stream may hold: the label, its objects and its sources.
const std::unordered_set<std::string>& ClipboardPayloadClasses() {
    // Built once, on the first call, so a class registered later is not accepted. Being static, it
    // also outlives the archive limits that hold a pointer to it.
    static const std::unordered_set<std::string> classes = [] {
        // The label's own parts besides its objects and sources.
        std::unordered_set<std::string> names = {"CLabelLayout",     "CLayers",           "CPreferences",
                                                 "CTextTabs",        "TDataSource",       "TDataSources",
                                                 "OrvaneConnection", "CPromptFieldFormat"};
        // Classes without a create function are skipped, since no object of them could be made
        // while loading.
        for (const fw::ClassInfo* c : fw::ClassRegistry::Instance().Classes())
            if (c->create && (c->IsDerivedFrom(CLabelObj::classInfo) || c->IsDerivedFrom(CDataSource::classInfo) ||
                              c->IsDerivedFrom(CQVDLabel::classInfo)))
                names.insert(c->name);
        return names;
    }();
    return classes;
}

} // namespace

QByteArray ClipboardPayload::Write(const QByteArray& identity, CQVDLabel& copied, CQVDLabel& referenced) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    // Read takes the fields back in exactly this order: magic, version, identity, copied label,
    // referenced label. A change to the sequence needs a new version number, so that a copy of the
    // program with the other layout refuses the payload instead of misreading it.
    ar << kClipboardPayloadMagic << kClipboardPayloadVersion;
    LabelStream::WriteBlob(ar, identity);
    ar.WriteObject(&copied);
    ar.WriteObject(&referenced);
    ar.Close();
    return bytes;
}

bool ClipboardPayload::Read(const QByteArray& bytes, QByteArray& identity, CQVDLabel& copied, CQVDLabel& referenced) {
    // The outputs are emptied before the first check, so every early return below leaves them
    // empty without further work.
    copied.ResetContents(true);
    referenced.ResetContents(true);
    identity.clear();
    // The limit is inclusive: 256 << 20 is 268435456 bytes, and a payload of exactly that size is
    // still parsed.
    if (bytes.size() > kMaxBytes) return false;
    QByteArray input = bytes;
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    fw::ArchiveLimits limits;
    limits.allowedClasses = &ClipboardPayloadClasses();
    try {
        fw::Archive ar(buffer, fw::Archive::load, nullptr, limits);
        quint32 magic = 0, version = 0;
        ar >> magic >> version;
        if (magic != kClipboardPayloadMagic || version != kClipboardPayloadVersion) return false;
        QByteArray id = LabelStream::ReadBlob(ar);
        // Both labels are loaded into temporaries, so a payload that breaks off in the second one
        // has not yet touched the caller's labels.
        std::unique_ptr<CQVDLabel> first = ar.ReadObjectAs<CQVDLabel>();
        std::unique_ptr<CQVDLabel> second = ar.ReadObjectAs<CQVDLabel>();
        ar.Close();
        // An identity of 64 bytes passes and one of 65 refuses the whole payload, as does either
        // label being null.
        if (!first || !second || id.size() > 64) return false;
        copied = *first;
        referenced = *second;
        // Assigned last, after everything that can throw an archive exception, which is why the
        // handler below has no need to clear it.
        identity = id;
        return true;
    } catch (const fw::ArchiveException&) {
        // Covers an exception raised between the two label copies, which would otherwise leave one
        // label filled and the other empty.
        copied.ResetContents(true);
        referenced.ResetContents(true);
        return false;
    }
}
