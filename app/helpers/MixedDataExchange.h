#pragma once
// The mixed-value data exchange of the program's dialogs and property pages: a field on which the edited
// objects disagree holds a marker (-1 for 32-bit values and item data, 4294967296.0 for floats, one
// U+FFFF for texts) and is shown without a value. The rules live in fw::mixed; these are the program's
// named entry points.

#include <QString>

#include <cstdint>

namespace fw {
class DataExchange;
}

// An edit holding a text that may be the marker: loading the marker leaves the edit as it is; saving with
// the marker keeps it while the edit is empty and reads whatever the user typed.
void DDX_MixedText(fw::DataExchange& dx, int id, QString& value);
// The text limit; loading the marker puts no limit on the edit.
void DDV_MixedMaxChars(fw::DataExchange& dx, const QString& value, int maxChars);
// The standard range checks, skipped for the marker.
void DDV_MixedMinMaxInt(fw::DataExchange& dx, int value, int minValue, int maxValue);
void DDV_MixedMinMaxFloat(fw::DataExchange& dx, float value, float minValue, float maxValue);

// A combo box whose items carry 32-bit values as item data. Loading -1 leaves the selection alone;
// another value selects the first item holding it, or nothing when none does. Saving gives the selected
// item's data, or -1 when nothing is selected.
void DDX_ItemDataCombo(fw::DataExchange& dx, int id, int32_t& value);
void DDX_ItemDataCombo(fw::DataExchange& dx, int id, uint32_t& value);

// Merges one more object's text into a page field while the page loads a selection: before the first
// object is loaded (loaded false) the field takes the text; afterwards a field that differs from it
// (case-sensitively) becomes the marker, and the marker stays.
void MergeStringValue(bool loaded, QString& field, const QString& text);
