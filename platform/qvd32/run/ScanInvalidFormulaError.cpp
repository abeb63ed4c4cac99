/*
 * Fixes the scan code to kScanInvalidFormula and keeps the evaluator's error number separately, so
 * the two codes are not mixed up.
 */
#include "qvd32/run/ScanInvalidFormulaError.h"

#include "qvd32/run/PrintOptions.h"

FW_IMPLEMENT_DYNAMIC(ScanInvalidFormulaError, ScanObjError)

ScanInvalidFormulaError::ScanInvalidFormulaError(int row, int column, ObjectInfo object, int formulaError)
    : ScanObjError(kScanInvalidFormula, row, column, std::move(object)), m_formulaError(formulaError) {}

ScanInvalidFormulaError::~ScanInvalidFormulaError() = default;
