/*
 * Fixes the scan code to kScanInvalidBarCode, so a caller supplies only the cell, the object and
 * the hint.
 */
#include "qvd32/run/ScanInvalidBarCodeError.h"

#include "qvd32/run/PrintOptions.h"

FW_IMPLEMENT_DYNAMIC(ScanInvalidBarCodeError, ScanObjError)

ScanInvalidBarCodeError::ScanInvalidBarCodeError(int row, int column, ObjectInfo object, int hint)
    : ScanObjError(kScanInvalidBarCode, row, column, std::move(object)), m_hint(hint) {}

ScanInvalidBarCodeError::~ScanInvalidBarCodeError() = default;
