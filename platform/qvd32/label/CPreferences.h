#pragma once
// The label's own engine preferences, stored with the label.

#include "framework/core/object.h"

class CPreferences : public fw::Object {
    FW_DECLARE_SERIAL(CPreferences)
public:
    // A bar code with empty data prints its quiet zone only and is not reported as empty.
    bool GetPrintEmptyBarCodes() const { return printEmptyBarCodes_; }
    void SetPrintEmptyBarCodes(bool on) { printEmptyBarCodes_ = on; }

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const CPreferences& a, const CPreferences& b) {
        return a.printEmptyBarCodes_ == b.printEmptyBarCodes_;
    }

private:
    bool printEmptyBarCodes_ = true;
};
