#pragma once
// Code 39: standard, full ASCII or HIBC (type 2); an HIBC secondary links to its primary by object id.

#include "qvd32/objects/CBarCode.h"

class CCode39 : public CBarCode {
    FW_DECLARE_SERIAL(CCode39)

public:
    static constexpr quint8 kHIBC = 2;
    static inline double DEFAULT_RATIO = 3.0;
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_CHECKDIGIT = 0;
    static inline int DEFAULT_PRINTCD = 0;
    static inline int DEFAULT_PRINTSS = 0;
    static inline char16_t DEFAULT_STARTSTOPCHAR = u'*';
    static inline int DEFAULT_ICGSIZE = 1;

    CCode39();
    CCode39(const CCode39&) = default;
    quint8 GetSymbology() const override { return kCode39; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override;
    using CText::Create;
    // Also takes the HIBC type and the secondary link from an HIBC Code 39 or Code 128.
    bool Create(const CLabelObj* old) override;
    void Serialize(fw::Archive& ar) override;

    // An HIBC Code 39 or Code 128 hands its HIBC type and secondary link on; other objects change nothing.
    static void TakeHibcLink(const CLabelObj* old, quint8& type, int& secondary, int& primaryId);
    // The data of an HIBC secondary symbol: "+", the data, the primary's check character as the link
    // and the modulo 43 check; false with the CheckData error when it cannot be built.
    static bool HibcSecondaryData(const CLabelObj* self, int primaryId, const QString& text, QString& out, int& err);

    double ratio = DEFAULT_RATIO;
    quint8 type = DEFAULT_TYPE;
    int checkDigit = DEFAULT_CHECKDIGIT;
    int printCD = DEFAULT_PRINTCD;
    int printSS = DEFAULT_PRINTSS;
    char16_t startStopChar = DEFAULT_STARTSTOPCHAR;
    int icgSize = DEFAULT_ICGSIZE;
    int secondary = 0;
    int primaryId = -1;
};
