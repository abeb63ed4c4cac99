#pragma once
// Data Matrix: format id, ECC value (000-140 legacy or 200) and module size (1/100 mm). Legacy ECC
// values are kept as stored; the symbol is encoded as ECC 200.

#include "qvd32/objects/C2DBarCode.h"

class CDataMatrix : public C2DBarCode {
    FW_DECLARE_SERIAL(CDataMatrix)

public:
    static inline int DEFAULT_DATAFORMAT = 6;
    static inline int DEFAULT_ECCVALUE = 200;
    static inline qint32 DEFAULT_MODULESIZE = 51;

    static bool IsValidEcc(int ecc);

    CDataMatrix();
    CDataMatrix(const CDataMatrix&) = default;
    quint8 GetSymbology() const override { return kDataMatrix; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;

    void SetDataFormat(int v, bool toDefaults = false);
    void SetEccValue(int v, bool toDefaults = false);
    void SetModuleSize(qint32 v, bool toDefaults = false);

    QSize EstimateSymbolModules(const QString& data) const override;
    QSizeF ModuleSizeTwips() const override;
    void FitModules(QSizeF symbolSize) override;
    double QuietZoneModules() const override;
    void Serialize(fw::Archive& ar) override;

    int dataFormat = DEFAULT_DATAFORMAT;
    int eccValue = DEFAULT_ECCVALUE;
    qint32 moduleSize = DEFAULT_MODULESIZE;
    int standardAscii = 0;
};
