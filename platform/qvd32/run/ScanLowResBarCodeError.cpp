/*
 * Covers bars that are too narrow and bars outside the width margin, keeping the measured width in
 * millimetres, not mils.
 */
#include "qvd32/run/ScanLowResBarCodeError.h"

#include "qvd32/run/PrintOptions.h"

FW_IMPLEMENT_DYNAMIC(ScanLowResBarCodeError, ScanObjError)

ScanLowResBarCodeError::ScanLowResBarCodeError(int row, int column, ObjectInfo object, double narrowMm)
    : ScanObjError(kScanUnreadableBarCode, row, column, std::move(object)), m_narrowMm(narrowMm) {}

ScanLowResBarCodeError::~ScanLowResBarCodeError() = default;
