#pragma once
// MaxiCode: a fixed-size symbol (1.11 x 1.054 inch) with mode, country code, service class and
// postal code for the structured modes 2 and 3.

#include "qvd32/objects/C2DBarCode.h"

class CMaxiCode : public C2DBarCode {
    FW_DECLARE_SERIAL(CMaxiCode)

public:
    static constexpr int kMaxPostalCode = 9;
    static constexpr int kWidthTwips = 1598;  // 1.11 inch
    static constexpr int kHeightTwips = 1518; // 1.054 inch

    static inline short DEFAULT_MODE = 4;
    static inline short DEFAULT_COUNTRYCODE = 840;
    static inline short DEFAULT_SERVICECLASS = 1;
    static inline QString DEFAULT_POSTALCODE;

    CMaxiCode();
    CMaxiCode(const CMaxiCode&) = default;
    quint8 GetSymbology() const override { return kMaxiCode; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    bool CanResize() const override { return false; }

    void SetMode(short v, bool toDefaults = false);
    void SetCountryCode(short v, bool toDefaults = false);
    void SetServiceClass(short v, bool toDefaults = false);
    void GetPostalCode(QString& out) const { out = postalCode; }
    // Stores codes of up to nine characters; false when the current mode cannot encode the code
    // (mode 2: digits only; mode 3: up to six letters, digits or spaces).
    bool SetPostalCode(const QString& code, bool toDefaults = false);
    void SetQuietZones(bool on, bool toDefaults = false);

    QSize EstimateSymbolModules(const QString& data) const override;
    QSizeF ModuleSizeTwips() const override;
    void FitModules(QSizeF) override {}
    void Serialize(fw::Archive& ar) override;

    short mode = DEFAULT_MODE;
    short countryCode = DEFAULT_COUNTRYCODE;
    short serviceClass = DEFAULT_SERVICECLASS;
    QString postalCode = DEFAULT_POSTALCODE;

protected:
    void FitToRect(const TwRect& r) override;
};
