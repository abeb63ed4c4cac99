#include "qvd32/label/OrvaneConnection.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

FW_IMPLEMENT_SERIAL(OrvaneConnection, fw::Object, LabelStream::kSchema)

void OrvaneConnection::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        // The password slot stays in the layout but is always written empty.
        ar << url_ << userName_ << QString() << qint32(groupTypeId_) << serviceName_;
        return;
    }
    QString storedPassword;
    qint32 group = -1;
    ar >> url_ >> userName_ >> storedPassword >> group >> serviceName_;
    groupTypeId_ = group;
    // A password that a file carries anyway is not taken over.
    password_.clear();
}
