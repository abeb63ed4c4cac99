#pragma once
// One problem the scan found in one label: its code (ScanCode) and the label's cell. Blank labels are
// reported with this class; problems of an object with ScanObjError and its subclasses, whose run-time
// class matches the code (2 ScanInvalidBarCodeError, 3 ScanLowResBarCodeError, 6 ScanInvalidFormulaError).

#include "framework/core/object.h"

class ScanError : public fw::Object {
    FW_DECLARE_DYNAMIC(ScanError)
public:
    // row and column of the label cell, counted from 1 as the print summary shows them.
    ScanError(int code, int row, int column) : m_code(code), m_row(row), m_column(column) {}
    ~ScanError() override;

    int GetErrCode() const { return m_code; }
    int GetLabelRow() const { return m_row; }
    int GetLabelCol() const { return m_column; }

private:
    int m_code;
    int m_row;
    int m_column;
};
