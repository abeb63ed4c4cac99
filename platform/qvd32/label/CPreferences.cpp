/*
 * Reads or writes the single preference as one boolean, so storing and loading must keep the same
 * form.
 */
#include "qvd32/label/CPreferences.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

FW_IMPLEMENT_SERIAL(CPreferences, fw::Object, LabelStream::kSchema)

void CPreferences::Serialize(fw::Archive& ar) {
    if (ar.IsStoring())
        LabelStream::WriteBool(ar, printEmptyBarCodes_);
    else
        printEmptyBarCodes_ = LabelStream::ReadBool(ar);
}
