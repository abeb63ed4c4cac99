#pragma once
// The mixed-value helpers of the object property pages: merging one more object's value into a page field
// while the page loads a selection, and showing such a field in an edit or check box. A field on which the
// objects disagree holds the marker of its width and is never written back while it still holds it.

#include "framework/ui/dialogs/ddx_mixed.h"
#include "properties/CPropInterface.h"

#include <cstdint>

inline void MergeByteValue(const CPropInterface& page, uint8_t& field, uint8_t value) {
    fw::mixed::Merge<uint8_t>(page.IsLoaded(), field, value, fw::mixed::kByte);
}
inline void MergeWordValue(const CPropInterface& page, uint16_t& field, uint16_t value) {
    fw::mixed::Merge<uint16_t>(page.IsLoaded(), field, value, fw::mixed::kWord);
}
inline void MergeIntValue(const CPropInterface& page, int32_t& field, int32_t value) {
    fw::mixed::Merge<int32_t>(page.IsLoaded(), field, value, fw::mixed::kInt);
}
inline void MergeFloatValue(const CPropInterface& page, float& field, float value) {
    fw::mixed::Merge<float>(page.IsLoaded(), field, value, fw::mixed::kFloat);
}

// A check box holding -1 while mixed (indeterminate).
inline void DDX_MixedCheck(fw::DataExchange& dx, int id, int32_t& value) {
    fw::mixed::DDX_Check(dx, id, value);
}
inline void DDX_MixedInt(fw::DataExchange& dx, int id, int32_t& value) {
    fw::mixed::DDX_Number<int>(dx, id, value, fw::mixed::kInt, fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
}
inline void DDX_MixedLong(fw::DataExchange& dx, int id, long& value) {
    fw::mixed::DDX_Number<long>(dx, id, value, long(fw::mixed::kInt),
                                fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
}
inline void DDX_MixedShort(fw::DataExchange& dx, int id, unsigned short& value) {
    fw::mixed::DDX_Number<unsigned short>(dx, id, value, fw::mixed::kWord,
                                          fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
}
inline void DDX_MixedFloat(fw::DataExchange& dx, int id, float& value) {
    fw::mixed::DDX_Number<float>(dx, id, value, fw::mixed::kFloat, fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
}
