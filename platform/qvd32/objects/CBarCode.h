#pragma once
// The base of every bar code (kind 0x0300 | symbology). A bar code is a text in the engine: the
// CText font, colours, justification (human-readable alignment) and leading (gap between bars and
// human-readable text) describe its human-readable line. The origin is the symbol's top-left, top
// centre or top-right by anchor.
//
// Each symbology encodes its data into a BarPattern (platform/qvd32/barcode); layout, drawing, the
// data check and the print-resolution check all work from that encoding.

#include "qvd32/barcode/BarPattern.h"
#include "qvd32/objects/CText.h"

class CBarCode : public CText {
    FW_DECLARE_DYNAMIC(CBarCode)

public:
    enum DensityFormat : quint8 { kDotsPerNarrow = 0, kMils = 1, kCharsPerInch = 2, kPercent = 3, kApproxInches = 4 };
    enum Shape : quint8 { kLinear = 0, kCircular = 1, kRectangular = 2 };
    static constexpr double kMaxDensity = 9000.0;
    static constexpr int kMaxAmble = 10;
    // Density formats that depend on the device assume this resolution until drawing supplies one.
    static constexpr int kReferenceDpi = 300;

    static LogFont MakeDefaultHRFont();

    static inline double DEFAULT_DENSITY = 10.0;
    static inline quint8 DEFAULT_DENSITYFORMAT = kMils;
    static inline int DEFAULT_HEIGHT = 720;
    static inline quint8 DEFAULT_ANCHOR = 0;
    static inline int DEFAULT_BARADJUST = 0;
    static inline int DEFAULT_SPACEADJUST = 0;
    static inline Colour DEFAULT_BARCOLOR = 0x000000;
    static inline Colour DEFAULT_SPACECOLOR = 0xFFFFFF;
    static inline int DEFAULT_PRINTHR = 1;
    static inline int DEFAULT_HRBELOW = 1;
    static inline int DEFAULT_HRSIZETOFIT = 0;
    static inline quint8 DEFAULT_SHAPE = kLinear;
    static inline int DEFAULT_RADIUS = 1440;
    static inline double DEFAULT_STARTANGLE = 0.0;
    static inline double DEFAULT_ENDANGLE = 180.0;
    static inline LogFont DEFAULT_HRFONT = MakeDefaultHRFont();
    static inline quint8 DEFAULT_HRALIGNMENT = 1;
    static inline int DEFAULT_HRSPACING = 0;
    static inline QString DEFAULT_PREAMBLE;
    static inline QString DEFAULT_POSTAMBLE;

    // Process-wide rendering and scan settings pushed before every paint.
    static void SetBarMarginOfError(float v) { s_barMarginOfError = v; }
    static void SetMinReadableMIL(int v) { s_minReadableMil = v; }
    static void SetAutoFitBarCodeData(bool v) { s_autoFitData = v; }
    static void SetIgnorePlesseyLength(bool v) { s_ignorePlesseyLength = v; }
    static void SetQuietZone(bool v) { s_quietZone = v; }
    static float GetBarMarginOfError() { return s_barMarginOfError; }
    static int GetMinReadableMIL() { return s_minReadableMil; }
    static bool GetAutoFitBarCodeData() { return s_autoFitData; }
    static bool GetIgnorePlesseyLength() { return s_ignorePlesseyLength; }
    static bool GetQuietZone() { return s_quietZone; }

    virtual quint8 GetSymbology() const = 0;
    quint16 GetKind() const override { return quint16(kKindBarCode | GetSymbology()); }

    using CText::Create;
    // Takes over every CLabelObj, data-object, CText and CBarCode setting of another bar code (only the
    // shared part of a text); the symbology's own options keep their values. False for other kinds.
    bool Create(const CLabelObj* old) override;

    void GetPreamble(QString& out, bool fromDefaults = false) const {
        out = fromDefaults ? DEFAULT_PREAMBLE : preamble;
    }
    void GetPostamble(QString& out, bool fromDefaults = false) const {
        out = fromDefaults ? DEFAULT_POSTAMBLE : postamble;
    }
    void SetPreamble(const QString& v, bool toDefaults = false);
    void SetPostamble(const QString& v, bool toDefaults = false);
    int GetBarHeight() const { return height; }
    void SetBarHeight(int tw, bool toDefaults = false);

    bool CanResize() const override { return true; }
    void SetSize(int cx, int cy, bool toDefaults = false) override;
    void Layout(const QString* text) override;
    LayoutState SaveLayoutState() const override;
    void RestoreLayoutState(const LayoutState& state) override;
    std::shared_ptr<const LaidOut> KeepLayout() const override;
    void ReuseLayout(const LaidOut& kept) override;

    // Narrow-module units of the symbol for `data` (the last valid size when the data cannot be encoded).
    virtual int EstimateModules(const QString& data) const;
    // Symbol width in twips at the current density.
    virtual int GetSymbolWidth() const;
    // Height of the human-readable line with its spacing (0 when not printed).
    virtual int GetHRHeight() const;

    // Validates `text` (preamble + data + postamble) against the symbology and the current options; false
    // with `err` 0..8 when rejected. `hint` is always set to the symbology's "valid characters" code.
    virtual bool CheckData(const QString& text, int& err, int& hint) const;
    // How the symbol for `text` comes out on a printer of `dpi` dots per inch: the narrow element's width
    // in millimetres after rounding to whole dots, and whether every bar and space stays within the bar
    // margin of error of its ideal width.
    struct PrintedResolution {
        double narrowMm = 0.0;
        bool withinMargin = true;
    };
    virtual PrintedResolution GetPrintedResolution(const QString& text, int dpi) const;

    // The symbol for `text`, the full data as printed (preamble, data and postamble, escapes decoded,
    // auto-fit applied).
    virtual barcode::BarPattern Encode(const QString& text) const = 0;
    // The "valid characters" hint of the symbology and its options.
    virtual int HintCode() const = 0;
    // The data as auto-fit changes it before encoding.
    virtual QString AutoFit(const QString& text) const { return text; }
    // Modules per character for the characters-per-inch format (0: not applicable) and the nominal
    // narrow width in mils of the percentage format.
    virtual double ModulesPerChar() const { return 11.0; }
    virtual double NominalMils() const { return 10.0; }
    // A fixed narrow width in mils (Postnet, FIM), 0 when the density decides.
    virtual double FixedNarrowMils() const { return 0.0; }
    // Bar height in twips as drawn.
    virtual int DrawnBarHeight() const { return height; }
    // The text the symbol encodes for `data`: preamble + data + postamble with escapes decoded and
    // auto-fit applied when it is on.
    QString SymbolText(const QString& data) const;
    // The human-readable text the symbol prints for its current data.
    void GetPreviewText(QString& out) const;
    // Whether the last layout's data could be encoded.
    bool IsDataValid() const { return m_pattern.IsValid(); }
    const barcode::BarPattern& GetPattern() const { return m_pattern; }

    // Narrow width in mils for a density given in `format`, with `dpi` for the dots format.
    double MilsFromDensity(double value, quint8 format, int dpi) const;
    double DensityFromMils(double mils, quint8 format, int dpi) const;
    // Fills the figures for bc's density and format; with `convert` returns `refDensity` (given in
    // `refFormat`) expressed in bc's format, else bc's density.
    static double CalcDensities(const RefDevice& dc, CBarCode* bc, const QString& text, int dpi, double& cpi,
                                double& dots, double& mils, double refDensity, quint8 refFormat, bool convert);

    void Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString* text) override;

    void Serialize(fw::Archive& ar) override;

    double density = DEFAULT_DENSITY;
    quint8 densityFormat = DEFAULT_DENSITYFORMAT;
    int height = DEFAULT_HEIGHT;
    quint8 anchor = DEFAULT_ANCHOR;
    int barAdjust = DEFAULT_BARADJUST;
    int spaceAdjust = DEFAULT_SPACEADJUST;
    Colour barColor = DEFAULT_BARCOLOR;
    Colour spaceColor = DEFAULT_SPACECOLOR;
    int printHR = DEFAULT_PRINTHR;
    int hrBelow = DEFAULT_HRBELOW;
    int hrSizeToFit = DEFAULT_HRSIZETOFIT;
    quint8 shape = DEFAULT_SHAPE;
    int radius = DEFAULT_RADIUS;
    double startAngle = DEFAULT_STARTANGLE;
    double endAngle = DEFAULT_ENDANGLE;
    QString preamble = DEFAULT_PREAMBLE;
    QString postamble = DEFAULT_POSTAMBLE;

protected:
    CBarCode();
    CBarCode(const CBarCode&) = default;

    TwRect GetFrame() const override;
    void FitToRect(const TwRect& r) override;
    void SetFromPoints(const QPoint* pts, int n) override;
    LogFont& DefaultFont() override { return DEFAULT_HRFONT; }
    int& DefaultLeading() override { return DEFAULT_HRSPACING; }
    quint8& DefaultAlignment() override { return DEFAULT_HRALIGNMENT; }

    void CopyBarCodeFrom(const CBarCode& other);
    // Narrow module width in twips for the density and format; SetNarrowWidth is its inverse.
    double NarrowWidth() const;
    void SetNarrowWidth(double tw);
    // Distance from the symbol's left edge to the origin.
    int AnchorOffset(int width) const;
    // Human-readable height of the straight symbol, and the fit of the straight symbol to `r`.
    int LinearHRHeight() const;
    void FitLinear(const TwRect& r);
    // Modules kept beside the bars, left plus right: the quiet zones when they are drawn, and room for
    // human-readable digits printed outside the bars (EAN-13, UPC).
    double QuietModules() const;
    double SideModules(bool right) const;
    // Whether the human-readable text is placed digit group by digit group (EAN/UPC below the bars).
    bool RetailHR() const;
    // The data check behind CheckData, on the text as it will be encoded.
    bool CheckSymbolText(const QString& raw, const QString& fitted, int& err) const;
    // Draws the symbol (without rotation) in a device frame whose origin is the object's origin.
    virtual void DrawSymbol(QPainter& p, const RefDevice& ref, double pxPerTwX, double pxPerTwY, bool printer,
                            int dpiX);
    void DrawHRText(QPainter& p, const QString& text, const QRectF& box, double pxPerTwY, bool fitWidth) const;
    // The text's background colour over `box`, when it has one.
    void FillHRBackground(QPainter& p, const QRectF& box) const;
    // One run of human-readable text at a baseline with the text's shadow, fill and outline.
    void PaintHRRun(QPainter& p, const QFont& font, const QString& text, QPointF baseline) const;
    // Retail digit groups: those below the bars in the band starting at `belowTop`, supplements' digits
    // in the band starting at `aboveTop`; `edges` holds the device x of every module edge of the bars.
    void DrawRetailText(QPainter& p, const std::vector<double>& edges, double narrowPx, double belowTop,
                        double aboveTop, double line, double pxPerTwY) const;
    void DrawInvalid(QPainter& p, const QRectF& box) const;

    int m_modules = 0;             // runtime: narrow modules of the last layout
    double m_linearModules = 0;    // runtime: the same, unrounded
    int m_refDpi = kReferenceDpi;  // runtime: resolution the dots format refers to
    barcode::BarPattern m_pattern; // runtime: the last layout's encoding
    // runtime: a kept layout was just put back, so the next Layout for its data (drawing) need not encode.
    bool m_reusedLayout = false;
    struct BarLaidOut : LaidOut {
        QString text;
        barcode::BarPattern pattern;
        double linearModules = 0;
        int modules = 0;
    };

private:
    static inline float s_barMarginOfError = 0.17f;
    static inline int s_minReadableMil = 10;
    static inline bool s_autoFitData = false;
    static inline bool s_ignorePlesseyLength = false;
    static inline bool s_quietZone = false;
};
