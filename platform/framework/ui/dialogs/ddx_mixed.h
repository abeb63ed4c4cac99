#pragma once
// Mixed values: when a page shows the settings of several objects at once, a field on which they disagree
// holds a marker of its width instead of a value. These exchanges show such a field without a value and
// read it back without turning "mixed" into a value the user never chose:
// - loading a marker leaves the edit untouched (a check box shows the indeterminate state);
// - saving a marker: an empty edit (a check box still indeterminate) keeps the marker; typed text is read
//   normally, and when it is no number the marker is restored and the exchange goes on with the next
//   control (after the standard message, or silently, as the caller chooses);
// - a field that holds no marker is exchanged and validated as usual;
// - range checks skip the marker.
// The program's named helpers (DDX_MixedFloat, MergeByteValue, ...) are one-line wrappers of these.

#include "framework/core/exceptions.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QString>
#include <cstdint>
#include <type_traits>

namespace fw::mixed {

inline constexpr int32_t kInt = -1; // 32-bit values, COLORREF, item data
inline constexpr uint16_t kWord = 0xFFFF;
inline constexpr uint8_t kByte = 0xFF;
inline constexpr float kFloat = 4294967296.0f;
inline constexpr double kDouble4122 = 4294967295.0;  // the double fields of the bar-code dimension and shape pages
inline constexpr uint32_t kColorSelectNothing = 142; // tells a colour combo to select nothing
inline constexpr char16_t kTextMarker = 0xFFFF;

// The text marker: exactly one U+FFFF. A text is mixed when its first character is U+FFFF.
QString Text();
bool IsMixed(const QString& text);

// Merging one more object's value into a page field: before the page has loaded its first object the
// field takes the value; afterwards a field that is not the marker and differs from the value becomes the
// marker, and a marker stays. Comparisons are exact (floats too).
template <class T> void Merge(bool loaded, T& field, T value, T marker) {
    if (!loaded)
        field = value;
    else if (field != marker && field != value)
        field = marker;
}
// The same for texts, compared case-sensitively.
void MergeString(bool loaded, QString& field, const QString& value);

enum class OnMixedParseError {
    ShowMessageKeepMarker, // the standard "Please enter ..." message, then the marker (int, long, short, float)
    SilentKeepMarker,      // no message (the double fields with kDouble4122)
};

namespace detail {
bool ControlIsEmpty(DataExchange& dx, int id);
bool TryParse(const QString& text, int& value);
bool TryParse(const QString& text, unsigned& value);
bool TryParse(const QString& text, short& value);
bool TryParse(const QString& text, unsigned short& value);
bool TryParse(const QString& text, long& value);
bool TryParse(const QString& text, long long& value);
bool TryParse(const QString& text, uint8_t& value);
bool TryParse(const QString& text, float& value);
bool TryParse(const QString& text, double& value);
QString ControlText(DataExchange& dx, int id);
} // namespace detail

// A numeric edit (or a drop list of numbers) holding a field with the given marker.
template <class T> void DDX_Number(DataExchange& dx, int id, T& value, T marker, OnMixedParseError onError) {
    using fw::DDX_Text;
    if (value != marker) {
        DDX_Text(dx, id, value);
        return;
    }
    dx.PrepareEditCtrl(id);
    if (!dx.m_bSaveAndValidate || detail::ControlIsEmpty(dx, id)) return;
    if (onError == OnMixedParseError::SilentKeepMarker) {
        T parsed{};
        if (detail::TryParse(detail::ControlText(dx, id), parsed)) value = parsed;
        return;
    }
    try {
        DDX_Text(dx, id, value);
    } catch (const Exception&) {
        value = marker; // the message was shown; the page is not held on the control
    }
}

// A text edit holding a text that may be the marker.
void DDX_Text(DataExchange& dx, int id, QString& value);
// A check box holding kInt (-1) for mixed.
void DDX_Check(DataExchange& dx, int id, int& value);
// Loading a marker puts no limit on the edit; otherwise fw::DDV_MaxChars.
void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars);

// The standard range check of T, skipped for the marker.
template <class T> void DDV_MinMax(DataExchange& dx, T value, T minValue, T maxValue, T marker) {
    if (value == marker) return;
    if constexpr (std::is_same_v<T, float>)
        DDV_MinMaxFloat(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, double>)
        DDV_MinMaxDouble(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, int>)
        DDV_MinMaxInt(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, unsigned>)
        DDV_MinMaxUInt(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, short>)
        DDV_MinMaxShort(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, long>)
        DDV_MinMaxLong(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, long long>)
        DDV_MinMaxLongLong(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, uint8_t>)
        DDV_MinMaxByte(dx, value, minValue, maxValue);
    else if constexpr (std::is_same_v<T, unsigned short>)
        DDV_MinMaxUInt(dx, value, minValue, maxValue);
    else
        static_assert(sizeof(T) == 0, "no range check for this type");
}

} // namespace fw::mixed
