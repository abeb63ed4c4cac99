#pragma once
// The standard data exchange (DDX) and validation (DDV) functions. Loading shows a member in its control;
// saving reads it back and refuses bad input: the message, then DataExchange::Fail (focus on the control,
// an edit's text selected, UpdateData returns false).
//
// Numbers typed by the user may have blanks and tabs around them and nothing else; integers are base 10
// and a value outside the member's range is refused like text that is no number. Messages: "Please enter an
// integer." (int, short, long, qint64), "Please enter a positive integer." (unsigned), "Please enter a
// number." (float, double), "Please enter an integer between 0 and 255." (uint8_t). Floats are shown with
// 6 significant digits ("%g": 1.0f → "1"), doubles with 15. Each overload takes its C++ type's range
// (`long` and int64_t are 64-bit here; a 32-bit Windows LONG field is an int or int32_t).
// Range checks (DDV_MinMax*) run only when saving and print floats with 6 / 15 digits.

#include <QString>
#include <cstdint>

namespace fw {

class DataExchange;

// Edits (line, plain text), editable combos (their edit text), drop lists (the selected item's text).
void DDX_Text(DataExchange& dx, int id, QString& value);
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, unsigned& value);
void DDX_Text(DataExchange& dx, int id, unsigned short& value); // a 16-bit (WORD) field
void DDX_Text(DataExchange& dx, int id, short& value);
void DDX_Text(DataExchange& dx, int id, long& value);
void DDX_Text(DataExchange& dx, int id, long long& value);
void DDX_Text(DataExchange& dx, int id, uint8_t& value);
void DDX_Text(DataExchange& dx, int id, float& value);
void DDX_Text(DataExchange& dx, int id, double& value);

// Check boxes: BST_UNCHECKED 0, BST_CHECKED 1, BST_INDETERMINATE 2 (other values load as unchecked).
void DDX_Check(DataExchange& dx, int id, int& value);
// The radio group registered under firstId: the index of the checked button; -1 = none (loading -1
// clears the whole group).
void DDX_Radio(DataExchange& dx, int firstId, int& value);

// Combo boxes. Index: -1 = no selection. String: loading selects the first item starting with the text
// (case-insensitive); an editable combo shows the text itself. StringExact: the item equal to the text.
// A drop list keeps its selection when no item matches. Saving reads the edit text, or the selected item.
void DDX_CBIndex(DataExchange& dx, int id, int& index);
void DDX_CBString(DataExchange& dx, int id, QString& value);
void DDX_CBStringExact(DataExchange& dx, int id, QString& value);
// List widgets, with the same rules.
void DDX_LBIndex(DataExchange& dx, int id, int& index);
void DDX_LBString(DataExchange& dx, int id, QString& value);
void DDX_LBStringExact(DataExchange& dx, int id, QString& value);

// Loading limits the edit of the DDX before it to maxChars (never below the text it shows, so nothing is
// cut unseen); saving a longer text fails with "Please enter no more than %1 characters.".
void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars);
// "Please enter an integer between %1 and %2." / "Please enter a number between %1 and %2."
void DDV_MinMaxInt(DataExchange& dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned minValue, unsigned maxValue);
void DDV_MinMaxShort(DataExchange& dx, short value, short minValue, short maxValue);
void DDV_MinMaxLong(DataExchange& dx, long value, long minValue, long maxValue);
void DDV_MinMaxLongLong(DataExchange& dx, long long value, long long minValue, long long maxValue);
void DDV_MinMaxByte(DataExchange& dx, uint8_t value, uint8_t minValue, uint8_t maxValue);
void DDV_MinMaxFloat(DataExchange& dx, float value, float minValue, float maxValue);
void DDV_MinMaxDouble(DataExchange& dx, double value, double minValue, double maxValue);

} // namespace fw
