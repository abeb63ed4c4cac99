#pragma once
// The base of the two-dimensional symbologies: a free comment printed above or below the symbol, a
// flag byte (quiet zones) and a geometry of square (PDF417: rectangular) modules. The origin is the
// top-left of the symbol with its comment; density, bar height, anchor and human-readable settings
// of CBarCode do not apply.

#include "qvd32/objects/CBarCode.h"

#include <QSizeF>

class C2DBarCode : public CBarCode {
    FW_DECLARE_DYNAMIC(C2DBarCode)

public:
    static constexpr quint8 kQuietZones = 0x08;
    static constexpr int kMaxComment = 100;

    static inline QString DEFAULT_COMMENT;
    static inline int DEFAULT_COMMENTBELOW = 1;
    static inline quint8 DEFAULT_FLAGS = 0;

    // Module sizes are stored in 1/100 mm; the pages show mils.
    static int MilsToModuleUnits(double mils);
    static int ModuleUnitsToMils(double units);
    static double ModuleUnitsToTwips(double units) { return units * 1440.0 / 2540.0; }

    using CBarCode::Create;
    // Also takes the comment, its placement and the flag byte from another two-dimensional code.
    bool Create(const CLabelObj* old) override;

    void GetComment(QString& out, bool fromDefaults = false) const { out = fromDefaults ? DEFAULT_COMMENT : comment; }
    void SetComment(const QString& text, bool toDefaults = false);
    int GetCommentBelow() const { return commentBelow; }
    void SetCommentBelow(int below, bool toDefaults = false);

    bool CanRotate() const override { return false; }
    int GetHRHeight() const override { return 0; }
    void SetSize(int cx, int cy, bool toDefaults = false) override;
    void Layout(const QString* text) override;

    // Symbol modules across and down for `data` when it cannot be encoded (an estimate).
    virtual QSize EstimateSymbolModules(const QString& data) const = 0;
    // The narrow element (module width) at a printer of `dpi`, and whether its rounding to whole dots
    // stays within the bar margin of error.
    PrintedResolution GetPrintedResolution(const QString& text, int dpi) const override;
    // One module's width and height in twips.
    virtual QSizeF ModuleSizeTwips() const = 0;
    // Sets the largest module size whose symbol fits `size` (twips).
    virtual void FitModules(QSizeF symbolSize) = 0;
    // The quiet zone kept blank on every side of the symbol, in module widths (0 when none is drawn).
    virtual double QuietZoneModules() const { return 0.0; }
    // The quiet zone's width in twips.
    double QuietZoneTwips() const { return QuietZoneModules() * ModuleSizeTwips().width(); }

    void Serialize(fw::Archive& ar) override;

    QString comment = DEFAULT_COMMENT;
    int commentBelow = DEFAULT_COMMENTBELOW;
    quint8 flags = DEFAULT_FLAGS;

protected:
    C2DBarCode();
    C2DBarCode(const C2DBarCode&) = default;

    virtual int MaxCommentLength() const { return kMaxComment; }
    int CommentHeight() const;
    void DrawSymbol(QPainter& p, const RefDevice& ref, double pxX, double pxY, bool printer, int dpiX) override;
    TwRect GetFrame() const override;
    void FitToRect(const TwRect& r) override;
    void SetFromPoints(const QPoint* pts, int n) override;

    QSize m_symbolModules{1, 1}; // runtime
};
