#pragma once
// A formula used by an object that failed in this label (scan code 6), with the formula error code.

#include "qvd32/run/ScanObjError.h"

class ScanInvalidFormulaError : public ScanObjError {
    FW_DECLARE_DYNAMIC(ScanInvalidFormulaError)
public:
    ScanInvalidFormulaError(int row, int column, ObjectInfo object, int formulaError);
    ~ScanInvalidFormulaError() override;

    // 1..27, as the formula evaluator reports them.
    int GetSyntaxErrCode() const { return m_formulaError; }

private:
    int m_formulaError;
};
