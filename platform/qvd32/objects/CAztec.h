#pragma once
// Aztec: the ECC value is read within its range: 1 error-correction percent (0-99), 2 compact
// symbol with 1-4 layers (101-104), 3 full-range symbol with 1-32 layers (201-232).

#include "qvd32/objects/C2DBarCode.h"

class CAztec : public C2DBarCode {
    FW_DECLARE_SERIAL(CAztec)

public:
    enum EccRange { kPercent = 1, kCompact = 2, kFullRange = 3 };

    static inline int DEFAULT_ECCVALUE = 23;
    static inline qint32 DEFAULT_MODULESIZE = 51;
    static inline int DEFAULT_DATAFORMAT = 0;

    static bool IsValidEcc(int range, int ecc);

    CAztec();
    CAztec(const CAztec&) = default;
    quint8 GetSymbology() const override { return kAztec; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;

    // False (nothing changed) when the value does not lie in the range.
    bool SetEcc(int range, int value, bool toDefaults = false);
    void SetModuleSize(qint32 v, bool toDefaults = false);

    QSize EstimateSymbolModules(const QString& data) const override;
    QSizeF ModuleSizeTwips() const override;
    void FitModules(QSizeF symbolSize) override;
    void Serialize(fw::Archive& ar) override;

    int eccValue = DEFAULT_ECCVALUE;
    int eccRange = kPercent;
    qint32 moduleSize = DEFAULT_MODULESIZE;
    int menuSymbol = 0;
    int dataFormat = DEFAULT_DATAFORMAT;
};
