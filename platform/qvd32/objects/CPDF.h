/*
 * Holds the settings of a PDF417 object, each with a class-wide default that new objects copy. The
 * setters can write either the object's field or the default, and clamp numbers the same way for
 * both. Module size drives the drawn dimensions, while the limits and the aspect ratio steer the
 * shape that Encode picks.
 */
#pragma once
// PDF417: compression mode, security level, module width and height (1/100 mm), row and column
// limits and the target aspect ratio. The comment has no length limit.

#include "qvd32/objects/C2DBarCode.h"

class CPDF : public C2DBarCode {
    FW_DECLARE_SERIAL(CPDF)

public:
    static inline short DEFAULT_COMPRESSIONMODE = 0;
    // 0 to 8 fix the error-correction level; 9 leaves the choice to zint.
    static inline short DEFAULT_SECURITYLEVEL = 9;
    static inline short DEFAULT_MODULEWIDTH = 25;
    static inline short DEFAULT_MODULEHEIGHT = 76;
    static inline short DEFAULT_MAXROWS = 90;
    static inline short DEFAULT_MAXCOLUMNS = 30;
    // Height divided by width, so 0.5 asks for a symbol twice as wide as it is high.
    static inline float DEFAULT_ASPECTRATIO = 0.5f;

    CPDF();
    CPDF(const CPDF&) = default;
    quint8 GetSymbology() const override { return kPDF417; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;

    void SetCompressionMode(short v, bool toDefaults = false);
    void SetSecurityLevel(short v, bool toDefaults = false);
    void SetModuleWidth(short v, bool toDefaults = false);
    void SetModuleHeight(short v, bool toDefaults = false);
    void SetMaxRows(short v, bool toDefaults = false);
    void SetMaxColumns(short v, bool toDefaults = false);
    void SetAspectRatio(float v, bool toDefaults = false);
    void SetQuietZones(bool on, bool toDefaults = false);

    QSize EstimateSymbolModules(const QString& data) const override;
    QSizeF ModuleSizeTwips() const override;
    // Requires a layout with non-zero module counts, since both dimensions are divided by them.
    void FitModules(QSizeF symbolSize) override;
    double QuietZoneModules() const override;
    void Serialize(fw::Archive& ar) override;

    short compressionMode = DEFAULT_COMPRESSIONMODE;
    short securityLevel = DEFAULT_SECURITYLEVEL;
    short moduleWidth = DEFAULT_MODULEWIDTH;
    short moduleHeight = DEFAULT_MODULEHEIGHT;
    short maxRows = DEFAULT_MAXROWS;
    short maxColumns = DEFAULT_MAXCOLUMNS;
    float aspectRatio = DEFAULT_ASPECTRATIO;

protected:
    int MaxCommentLength() const override { return 0; }
};
