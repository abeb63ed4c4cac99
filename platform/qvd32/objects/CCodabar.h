/*
 * Holds the Codabar options that Encode turns into bars and printed text; new objects start from
 * the shared static defaults, which can be changed at run time.
 */
#pragma once
// Codabar. Start and stop characters are stored as 'A'..'D'.

#include "qvd32/objects/CBarCode.h"

class CCodabar : public CBarCode {
    FW_DECLARE_SERIAL(CCodabar)

public:
    static inline char16_t DEFAULT_STARTCHAR = u'A';
    static inline char16_t DEFAULT_STOPCHAR = u'A';
    static inline int DEFAULT_PRINTSS = 0;
    static inline quint8 DEFAULT_CHECKDIGIT = 0;
    static inline int DEFAULT_PRINTCD = 0;
    static inline double DEFAULT_RATIO = 3.0;
    static inline int DEFAULT_USECLSS = 0;
    static inline int DEFAULT_ICGSIZE = 1;

    CCodabar();
    CCodabar(const CCodabar&) = default;
    quint8 GetSymbology() const override { return kCodabar; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    double ModulesPerChar() const override;
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    char16_t startChar = DEFAULT_STARTCHAR;
    char16_t stopChar = DEFAULT_STOPCHAR;
    int printSS = DEFAULT_PRINTSS;
    // 0 adds no check character, 1 a modulo 16 one, 2 a modulo 10 digit, which needs an all-digit
    // body.
    quint8 checkDigit = DEFAULT_CHECKDIGIT;
    int printCD = DEFAULT_PRINTCD;
    double ratio = DEFAULT_RATIO;
    int useCLSS = DEFAULT_USECLSS;
    // In narrow modules; 0 counts as 1 in Encode and ModulesPerChar.
    int icgSize = DEFAULT_ICGSIZE;
};
