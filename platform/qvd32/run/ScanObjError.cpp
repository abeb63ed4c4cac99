/*
 * Places object problems under ScanError in the run-time class hierarchy.
 */
#include "qvd32/run/ScanObjError.h"

FW_IMPLEMENT_DYNAMIC(ScanObjError, ScanError)

ScanObjError::~ScanObjError() = default;
