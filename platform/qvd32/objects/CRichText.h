#pragma once
// A rich text (kind 0x0200). The RTF header (font table, colour table, document defaults) lives on
// the object and the body is the data text of its source; the whole document is header + body + "}".
// Whole-text settings override the body's own formatting where set (-1 = unset). The origin is the
// top-left of the box.

#include "qvd32/objects/CDataObject.h"

class QTextDocument;

class CRichText : public CDataObject {
    FW_DECLARE_SERIAL(CRichText)

public:
    static constexpr qint32 kUnset = -1;
    static constexpr Colour kColourUnset = 0xFFFFFFFFu;
    enum FitTo { kFitNone = 0, kFitLine = 1, kFitBox = 2 };

    static inline QString DEFAULT_HEADER = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}");
    static inline int DEFAULT_FITTO = kFitNone;
    static inline int DEFAULT_VERTALIGN = 0;
    static inline quint32 DEFAULT_MINFONTSIZE = 4;
    static inline quint32 DEFAULT_MAXFONTSIZE = 400;

    CRichText();
    CRichText(const CRichText&) = default;
    quint16 GetKind() const override { return kKindRichText; }
    std::unique_ptr<CLabelObj> Clone() const override;
    // Whether the rich text for `text` as the body (null: the object's own) parses and fits its box at
    // its minimum font size.
    virtual bool IsPrintable(const QString* text) const;

    // Splits an RTF document into its header (up to the first body content after the font, colour and
    // style tables and the document-level controls) and its body without the final closing brace;
    // header + body + "}" gives the document back.
    static void ParseHeaderAndDoc(const QString& rtf, QString& header, QString& body);

    QString GetHeader() const { return m_header; }
    void SetHeader(const QString& header) { m_header = header; }
    // Plain-text copy of the text.
    QString GetClipData() const { return m_clipData; }
    void SetClipData(const QString& plain) { m_clipData = plain; }
    QString GetFontFaceAll() const { return m_faceAll; }
    void SetFontFaceAll(const QString& face) { m_faceAll = face; }

    int GetFitTo() const { return m_fitTo; }
    void SetFitTo(int fit, bool toDefaults = false);
    int GetVertAlign() const { return m_vertAlign; }
    void SetVertAlign(int align, bool toDefaults = false);
    quint32 GetMinFontSize() const { return m_minFontSize; }
    void SetMinFontSize(quint32 pt, bool toDefaults = false);
    quint32 GetMaxFontSize() const { return m_maxFontSize; }
    void SetMaxFontSize(quint32 pt, bool toDefaults = false);

    void Serialize(fw::Archive& ar) override;

    // The document for `body` (null: the last layout's data) with the whole-text settings applied and
    // sizes in points; false when the RTF is damaged (what could be read is still there).
    bool BuildDocument(const QString* body, QTextDocument& doc) const;
    void Layout(const QString* text) override;
    LayoutState SaveLayoutState() const override;
    void RestoreLayoutState(const LayoutState& state) override;

    // Whole-text settings (-1 / kColourUnset: not set).
    qint32 boldAll = kUnset;
    qint32 italicAll = kUnset;
    qint32 underlineAll = kUnset;
    qint32 strikeAll = kUnset;
    qint32 sizeAll = kUnset;  // twips
    qint32 alignAll = kUnset; // 0 left, 1 centre, 2 right
    Colour colorAll = kColourUnset;

protected:
    // The document laid out to the box by the fitting rules, clipped to the box, aligned vertically.
    void DrawObject(QPainter& p, const RefDevice& ref) override;

private:
    QString m_layoutText; // runtime: the body of the last layout
    QString m_header;
    QString m_clipData;
    QString m_faceAll;
    int m_fitTo = 0;
    int m_vertAlign = 0;
    quint32 m_minFontSize = 0;
    quint32 m_maxFontSize = 0;
};
