#pragma once
// Bar-code data that the symbology rejects (scan code 2), with the symbology's "valid characters" hint.

#include "qvd32/run/ScanObjError.h"

class ScanInvalidBarCodeError : public ScanObjError {
    FW_DECLARE_DYNAMIC(ScanInvalidBarCodeError)
public:
    ScanInvalidBarCodeError(int row, int column, ObjectInfo object, int hint);
    ~ScanInvalidBarCodeError() override;

    int GetDataSpecCode() const { return m_hint; }

private:
    int m_hint;
};
