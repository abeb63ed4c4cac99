#pragma once
// A bar code that will not scan well on this printer (scan code 3), with the narrow element's width as
// printed.

#include "qvd32/run/ScanObjError.h"

class ScanLowResBarCodeError : public ScanObjError {
    FW_DECLARE_DYNAMIC(ScanLowResBarCodeError)
public:
    ScanLowResBarCodeError(int row, int column, ObjectInfo object, double narrowMm);
    ~ScanLowResBarCodeError() override;

    // The narrow element's width in millimetres on whole printer dots.
    double GetResolution() const { return m_narrowMm; }

private:
    double m_narrowMm;
};
