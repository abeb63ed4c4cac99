// Reads arbitrary bytes as a server's SOAP reply, as every server call does with what comes over the network,
// and reads each field with every accessor: a reply either reads or fails with the client's error -1.
// Also reads the bytes as the label service's layer-name text.

#include "server/layers/ServerLayerNames.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/SoapReply.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

namespace {

template <class Read> void ReadOrRefuse(Read read) {
    try {
        read();
    } catch (const OrvaneWebServices::Exception& e) {
        if (e.GetErrorCode() != -1) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ReadOrRefuse([&] {
        const SoapReply reply = SoapReply::Read(bytes, u"GetTemplateList");
        for (const QString name : {"errorCode", "templateRecordId", "templateName", "isCheckedOut", "status"}) {
            ReadOrRefuse([&] { reply.Int(name); });
            ReadOrRefuse([&] { reply.Bool(name); });
            ReadOrRefuse([&] { reply.String(name); });
            ReadOrRefuse([&] { reply.Base64(name); });
            ReadOrRefuse([&] { reply.StringArray(name); });
            ReadOrRefuse([&] { reply.IntArray(name); });
            ReadOrRefuse([&] { reply.BoolArray(name); });
        }
    });
    QStringList names;
    ParseLayerNames(QString::fromUtf8(bytes), names);
    return 0;
}
