/*
 * Gives the scan's problem classes their common run-time base class.
 */
#include "qvd32/run/ScanError.h"

FW_IMPLEMENT_DYNAMIC(ScanError, fw::Object)

ScanError::~ScanError() = default;
