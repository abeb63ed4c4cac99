/*
 * Describes one object that covers three retail symbologies, selected by a type field that steers
 * accepted lengths, check digits and layout. Each option starts from a class-wide default that can
 * be changed for objects created later.
 */
#pragma once
// EAN-13, Bookland (ISBN) or EAN-8 with an optional 2/5-digit supplement.

#include "qvd32/objects/CBarCode.h"

class CEAN : public CBarCode {
    FW_DECLARE_SERIAL(CEAN)

public:
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_USEDESCENDERS = 1;
    static inline int DEFAULT_EXTEND = 0;
    static inline int DEFAULT_PRINTISBN = 0;
    static inline int DEFAULT_APPENDGREAT = 0;
    static inline int DEFAULT_SEPARATE = 1;
    static inline char16_t DEFAULT_SEPARATOR = u' ';

    CEAN();
    CEAN(const CEAN&) = default;
    quint8 GetSymbology() const override { return kEAN; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override { return 7.0; }
    // 13 mils is the nominal EAN module width, 0.33 mm.
    double NominalMils() const override { return 13.0; }
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    // 0 is EAN-13, 1 ISBN and 2 EAN-8.
    quint8 type = DEFAULT_TYPE;
    int useDescenders = DEFAULT_USEDESCENDERS;
    // Takes effect only together with useDescenders and a supplement.
    int extend = DEFAULT_EXTEND;
    int printISBN = DEFAULT_PRINTISBN;
    int appendGreat = DEFAULT_APPENDGREAT;
    // Non-zero lets a supplement be recognised by length when the text has no separator.
    int separate = DEFAULT_SEPARATE;
    char16_t separator = DEFAULT_SEPARATOR;
};
