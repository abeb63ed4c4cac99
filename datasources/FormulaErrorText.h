#pragma once
// The message of a formula error code (1-27) from the string table.

#include <QString>

// Codes outside 1-27, and the reserved 18 and 19, leave the text as it was.
void GetFormulaErrorText(int code, QString& text);
