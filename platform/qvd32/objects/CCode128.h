#pragma once
// Code 128, UCC-128 or HIBC (type 2); an HIBC secondary links to its primary by object id.

#include "qvd32/objects/CBarCode.h"

class CCode128 : public CBarCode {
    FW_DECLARE_SERIAL(CCode128)

public:
    static constexpr quint8 kHIBC = 2;
    static inline quint8 DEFAULT_SUBSET = 0;
    static inline quint8 DEFAULT_ENCODINGMASK = 0;
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_CHECKDIGIT = 0;
    static inline int DEFAULT_PRINTCD = 0;
    static inline int DEFAULT_PRINTSS = 0;
    static inline char16_t DEFAULT_STARTSTOPCHAR = u'*';

    CCode128();
    CCode128(const CCode128&) = default;
    quint8 GetSymbology() const override { return kCode128; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    using CText::Create;
    // Also takes the HIBC type and the secondary link from an HIBC Code 39 or Code 128.
    bool Create(const CLabelObj* old) override;
    void Serialize(fw::Archive& ar) override;

    quint8 subset = DEFAULT_SUBSET;
    quint8 encodingMask = DEFAULT_ENCODINGMASK;
    quint8 type = DEFAULT_TYPE;
    int checkDigit = DEFAULT_CHECKDIGIT;
    int printCD = DEFAULT_PRINTCD;
    int printSS = DEFAULT_PRINTSS;
    char16_t startStopChar = DEFAULT_STARTSTOPCHAR;
    int secondary = 0;
    int primaryId = -1;
};
