#pragma once
// A plain text object (kind 0x0100). Its data text comes from its source; the object keeps the font,
// colours, spacing, justification and word wrap. A word-wrapped text's origin is the top-left of its
// box; a text that is not wrapped is anchored on its first line's top at the left edge, the centre
// or the right edge by justification, and its word-wrap width follows its longest line at layout.

#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/LogFont.h"

#include <QFont>

#include <optional>
#include <vector>

class QFontMetricsF;

class CText : public CDataObject {
    FW_DECLARE_SERIAL(CText)

public:
    static LogFont MakeDefaultFont();

    static inline LogFont DEFAULT_FONT = MakeDefaultFont();
    static inline Colour DEFAULT_COLOR = 0x000000;
    static inline Colour DEFAULT_FILLCOLOR = 0x000000;
    static inline Colour DEFAULT_BKCOLOR = COLOR_TRANSPARENT;
    static inline Colour DEFAULT_SHADOWCOLOR = 0x969696;
    static inline int DEFAULT_LEADING = 276;
    static inline quint8 DEFAULT_ALIGNMENT = 0;
    static inline quint8 DEFAULT_SPACING = 0;
    static inline int DEFAULT_CHARSPACING = 0;
    static inline int DEFAULT_WORDWRAPWIDTH = 2880;
    static inline bool DEFAULT_WORDWRAPDISABLED = false;
    static inline bool DEFAULT_USEOUTLINE = false;
    static inline quint8 DEFAULT_SHADOW = 0;

    enum Justification : quint8 { kLeft = 0, kCentre = 1, kRight = 2, kFull = 3 };

    CText();
    CText(const CText&) = default;
    quint16 GetKind() const override { return kKindText; }
    std::unique_ptr<CLabelObj> Clone() const override;

    using CLabelObj::Create;
    // Takes over every text setting of another text (font, colours, spacing, justification, wrap,
    // outline, shadow); false when `prototype` is not a text.
    virtual bool Create(const CLabelObj* prototype);

    void GetFont(LogFont& out) const { out = m_font; }
    const LogFont& GetFont() const { return m_font; }
    void SetFont(const LogFont& font, bool toDefaults = false);
    int GetLeading() const { return m_leading; }
    void SetLeading(int tw, bool toDefaults = false);
    // 0 normal, 1 expanded, 2 condensed.
    quint8 GetSpacingMode() const { return m_spacing; }
    void SetSpacing(quint8 mode, bool toDefaults = false);
    int GetCharSpacing() const { return m_charSpacing; }
    void SetCharSpacing(int tw, bool toDefaults = false);
    quint8 GetJustification() const { return m_justification; }
    // A text that is not wrapped keeps its box in place: the origin moves to the new anchor.
    void SetJustification(quint8 j, bool toDefaults = false);
    int GetWordWrapWidth() const { return m_wordWrapWidth; }
    void SetWordWrapWidth(int tw, bool toDefaults = false);
    bool GetWordWrapDisabled() const { return m_wordWrapDisabled; }
    // Keeps the box in place: the origin moves between the top-left and the justification anchor.
    void SetWordWrapDisabled(bool on, bool toDefaults = false);
    bool GetSizeFromOutline() const { return m_sizeFromOutline; }
    void SetSizeFromOutline(bool on) { m_sizeFromOutline = on; }

    // The text colour strokes glyph outlines; glyphs are filled with the fill colour.
    Colour GetColor() const { return m_color; }
    void SetColor(Colour c, bool toDefaults = false);
    Colour GetFillColor() const { return m_fillColor; }
    void SetFillColor(Colour c, bool toDefaults = false);
    Colour GetBkColor() const { return m_bkColor; }
    void SetBkColor(Colour c, bool toDefaults = false);
    Colour GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(Colour c, bool toDefaults = false);
    bool GetUseOutline() const { return m_useOutline; }
    void SetUseOutline(bool on, bool toDefaults = false);
    // 0 none, 1 N, 2 NE, 3 E, 4 SE, 5 S, 6 SW, 7 W, 8 NW.
    quint8 GetShadow() const { return m_shadow; }
    void SetShadow(quint8 dir, bool toDefaults = false);

    void SetSize(int cx, int cy, bool toDefaults = false) override;
    void Layout(const QString* text) override;
    LayoutState SaveLayoutState() const override;
    void RestoreLayoutState(const LayoutState& state) override;
    std::shared_ptr<const LaidOut> KeepLayout() const override;
    void ReuseLayout(const LaidOut& kept) override;
    // Lines of the last layout (at least 1).
    int GetLayoutLines() const { return m_layoutLines; }
    // The data text of the last layout.
    const QString& GetLayoutText() const { return m_lastText; }

    void Serialize(fw::Archive& ar) override;

protected:
    TwRect GetFrame() const override;
    void FitToRect(const TwRect& r) override;
    void SetFromPoints(const QPoint* pts, int n) override;

    // The CText part of another text.
    void CopyTextFrom(const CText& other);
    // Where the class's defaults live; bar codes keep their own for the human-readable text.
    virtual LogFont& DefaultFont() { return DEFAULT_FONT; }
    virtual int& DefaultLeading() { return DEFAULT_LEADING; }
    virtual quint8& DefaultAlignment() { return DEFAULT_ALIGNMENT; }

    // Estimates from the LogFont alone (no font metrics).
    double EmHeight() const;
    double AverageCharWidth() const;
    // The leading when set, else the font's line spacing from the last layout (an estimate before).
    int LinePitch() const;
    // The object's font with the em height in twips as its pixel size and the character spacing.
    QFont LayoutFont() const;
    // Width in twips of one line of text with tab stops (from the box's left edge).
    static double MeasureLine(const QFontMetricsF& fm, const QString& line);
    // Paints the laid-out lines: background, shadow, glyphs, outline.
    void DrawObject(QPainter& p, const RefDevice& ref) override;
    // Paints one line at (x, baseline) in y-down twips: tab stops, and full justification spread over
    // the spaces when `justifyTo` > 0.
    void DrawLine(QPainter& p, const QFont& font, const QString& line, double x, double baseline, double justifyTo,
                  const QColor& colour, bool outline) const;

    struct LaidOutLine {
        QString text;
        double width = 0;         // twips
        bool paragraphEnd = true; // the last line of a paragraph (not spread when fully justified)
    };
    // Distance from the box's left edge to the origin for a wrap state and justification.
    int AnchorShift(bool wrapDisabled, quint8 justification) const;
    void ShiftOriginAlongBaseline(int dx);
    int TextHeight() const { return m_layoutLines * LinePitch(); }

    LogFont m_font;
    quint8 m_justification = 0;
    int m_leading = 0;
    quint8 m_spacing = 0;
    int m_charSpacing = 0;
    int m_wordWrapWidth = 0;
    bool m_wordWrapDisabled = false;
    bool m_sizeFromOutline = true;
    Colour m_color = 0;
    Colour m_fillColor = 0;
    Colour m_bkColor = 0;
    Colour m_shadowColor = 0;
    bool m_useOutline = false;
    quint8 m_shadow = 0;

    // Runtime layout state.
    int m_layoutLines = 1;
    QString m_lastText;
    std::vector<LaidOutLine> m_lines;
    double m_metricPitch = 0; // the font's line spacing (twips), 0 before the first layout
    double m_ascent = 0;      // twips
    // What the last layout was made from: the same text in the same font and box is not measured again
    // (a print run lays out each label for its scan and again for drawing).
    struct LayoutInputs {
        QString text;
        QFont font;
        bool wrapDisabled = false;
        int wrapWidth = 0; // as the layout left it
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    std::optional<LayoutInputs> m_laidOutFrom;
    // The runtime layout state above as a print run keeps it per label.
    struct TextLaidOut : LaidOut {
        LayoutInputs from;
        std::vector<LaidOutLine> lines;
        double metricPitch = 0;
        double ascent = 0;
        int layoutLines = 1;
    };
    // The QFont of the last LayoutFont call and what it was made from: resolving a font costs more than
    // the check, and layout, scan and drawing all ask for it.
    struct FontMemo {
        LogFont font;
        double spacing = 0;
        QFont resolved;
    };
    mutable std::optional<FontMemo> m_fontMemo;
};
