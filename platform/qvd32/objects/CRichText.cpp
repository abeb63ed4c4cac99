/*
 * Turns stored RTF into a laid-out text document and draws it inside the object's frame.
 * ParseHeaderAndDoc splits an RTF document; Layout remembers a body, and BuildDocument joins it to
 * the header, reads the result and applies the whole-text overrides. DrawObject then fits, aligns
 * and paints that document, while IsPrintable builds its own and measures it at the minimum size.
 * Both work on a fresh document, so fitting does not alter the stored text. Measurements are in
 * twips because the documents use the device from TwipDevice.
 */
#include "qvd32/objects/CRichText.h"

#include "framework/core/rtf/rtfreader.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <climits>
#include <cmath>
#include <vector>

#include <set>

FW_IMPLEMENT_SERIAL(CRichText, CDataObject, objstream::kSchema)

CRichText::CRichText()
    : m_header(DEFAULT_HEADER), m_fitTo(DEFAULT_FITTO), m_vertAlign(DEFAULT_VERTALIGN),
      m_minFontSize(DEFAULT_MINFONTSIZE), m_maxFontSize(DEFAULT_MAXFONTSIZE) {}

std::unique_ptr<CLabelObj> CRichText::Clone() const {
    return std::unique_ptr<CLabelObj>(new CRichText(*this));
}

void CRichText::SetFitTo(int fit, bool toDefaults) {
    (toDefaults ? DEFAULT_FITTO : m_fitTo) = std::clamp(fit, 0, 2);
}

void CRichText::SetVertAlign(int align, bool toDefaults) {
    (toDefaults ? DEFAULT_VERTALIGN : m_vertAlign) = std::clamp(align, 0, 2);
}

// Zero disables the limit. Nothing compares the two limits: where the minimum exceeds the maximum,
// ScaleRuns applies it last and it wins.
void CRichText::SetMinFontSize(quint32 pt, bool toDefaults) {
    (toDefaults ? DEFAULT_MINFONTSIZE : m_minFontSize) = pt;
}

void CRichText::SetMaxFontSize(quint32 pt, bool toDefaults) {
    (toDefaults ? DEFAULT_MAXFONTSIZE : m_maxFontSize) = pt;
}

namespace {

// Control words that set document-wide defaults and so belong to the header.
bool IsDocumentControl(const QString& word) {
    // A word missing from this set, such as pard, ends the header in ParseHeaderAndDoc, so
    // changing the set moves the split between header and body.
    static const std::set<QString> kWords = {
        "rtf",       "ansi",      "mac",       "pc",       "pca",       "ansicpg",   "deff",      "deflang",
        "deflangfe", "deftab",    "uc",        "viewkind", "fbidis",    "adeflang",  "stshfdbch", "stshfloch",
        "stshfhich", "stshfbi",   "deflangfe", "paperw",   "paperh",    "margl",     "margr",     "margt",
        "margb",     "widowctrl", "ftnbj",     "aenddoc",  "formshade", "horzdoc",   "dghspace",  "dgvspace",
        "dghorigin", "dgvorigin", "dghshow",   "dgvshow",  "jexpand",   "viewscale", "nouicompat"};
    return kWords.count(word) != 0;
}

// Reads a control word at `i` (just after the backslash): its letters, and moves past an optional
// numeric parameter and one delimiting space.
QString ReadControlWord(const QString& s, qsizetype& i) {
    const qsizetype start = i;
    while (i < s.size() && s.at(i).isLetter() && s.at(i).unicode() < 128)
        ++i;
    const QString word = s.mid(start, i - start);
    if (i < s.size() && s.at(i) == u'-') ++i;
    while (i < s.size() && s.at(i).isDigit())
        ++i;
    // Only one space belongs to the control word; a second one is text.
    if (i < s.size() && s.at(i) == u' ') ++i;
    return word;
}

// Skips a balanced group starting at `i` (on its opening brace); escapes inside are honoured.
void SkipGroup(const QString& s, qsizetype& i) {
    int depth = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\\') {
            // Steps over the escaped character, so an escaped brace does not change the depth.
            ++i;
            continue;
        }
        if (c == u'{') ++depth;
        if (c == u'}' && --depth == 0) {
            ++i;
            return;
        }
    }
}

} // namespace

// For {\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard Hi} the header ends after the font table and the body
// is "\pard Hi". Input without the RTF opening gets an empty header.
void CRichText::ParseHeaderAndDoc(const QString& rtf, QString& header, QString& body) {
    qsizetype end = rtf.size();
    while (end > 0 && rtf.at(end - 1).isSpace())
        --end;
    const bool closed = end > 0 && rtf.at(end - 1) == u'}';
    const QString doc = closed ? rtf.left(end - 1) : rtf;
    if (!doc.startsWith(QStringLiteral("{\\rtf"))) {
        header.clear();
        body = doc;
        return;
    }
    qsizetype i = 1; // past the document's opening brace
    qsizetype headerEnd = i;
    while (i < doc.size()) {
        const QChar c = doc.at(i);
        if (c == u'\r' || c == u'\n') {
            headerEnd = ++i;
            continue;
        }
        if (c == u'\\') {
            // Reads ahead on a copy, so a word that ends the header stays whole at the start of
            // the body.
            qsizetype j = i + 1;
            if (j < doc.size() && doc.at(j).isLetter()) {
                const QString word = ReadControlWord(doc, j);
                if (!IsDocumentControl(word)) break;
                headerEnd = i = j;
                continue;
            }
            break;
        }
        if (c == u'{') {
            // Destination groups (font/colour tables, style sheet, "\*" groups, info) are header.
            const QString next = doc.mid(i + 1, 12);
            if (next.startsWith(QStringLiteral("\\fonttbl")) || next.startsWith(QStringLiteral("\\colortbl")) ||
                next.startsWith(QStringLiteral("\\stylesheet")) || next.startsWith(QStringLiteral("\\*")) ||
                next.startsWith(QStringLiteral("\\info"))) {
                SkipGroup(doc, i);
                headerEnd = i;
                continue;
            }
        }
        break;
    }
    header = doc.left(headerEnd);
    body = doc.mid(headerEnd);
}

// The field order is the stored format. The lower bound of -1 lets unset whole-text settings
// survive the clamping.
void CRichText::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CDataObject::Serialize(ar);
    Xfer(ar, m_header);
    Xfer(ar, m_clipData);
    Xfer(ar, m_faceAll);
    XferClamped<qint32>(ar, boldAll, -1, 1);
    XferClamped<qint32>(ar, italicAll, -1, 1);
    XferClamped<qint32>(ar, underlineAll, -1, 1);
    XferClamped<qint32>(ar, strikeAll, -1, 1);
    XferClamped<qint32>(ar, sizeAll, -1, 1 << 20);
    XferClamped<qint32>(ar, alignAll, -1, 2);
    Xfer(ar, colorAll);
    XferEnum(ar, m_fitTo, 0, 2, 0);
    XferEnum(ar, m_vertAlign, 0, 2, 0);
    Xfer(ar, m_minFontSize);
    Xfer(ar, m_maxFontSize);
}

namespace {

// Lays text documents out at 1440 dots per inch, so one pixel is one twip and point sizes are
// device-independent.
QPaintDevice* TwipDevice() {
    // One image per thread, of which only the resolution matters: 1440 dots per inch is 56693 per
    // metre. It outlives the call, so the pointer handed to the document layout stays valid.
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(CGeom::RoundToInt(1440 / 0.0254));
        image.setDotsPerMeterY(CGeom::RoundToInt(1440 / 0.0254));
        return image;
    }();
    return &device;
}

struct Run {
    int start;
    int length;
    double pt;
};

std::vector<Run> Runs(QTextDocument& doc) {
    std::vector<Run> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const double pt = f.charFormat().fontPointSize();
            // A run without a size counts as 12 pt, the default font size set in BuildDocument.
            runs.push_back({f.position(), f.length(), pt > 0 ? pt : 12.0});
        }
    return runs;
}

void ScaleRuns(QTextDocument& doc, const std::vector<Run>& runs, double factor, double minPt, double maxPt,
               int from = 0, int to = INT_MAX) {
    QTextCursor c(&doc);
    for (const Run& r : runs) {
        if (r.start < from || r.start >= to) continue;
        // Scales the recorded size, not the current one, so repeated calls do not compound: 12 pt
        // at 0.5 is 6 pt each time.
        double pt = r.pt * factor;
        if (maxPt > 0) pt = std::min(pt, maxPt);
        if (minPt > 0) pt = std::max(pt, minPt);
        c.setPosition(r.start);
        c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontPointSize(std::clamp(pt, 0.5, 1000.0));
        c.mergeCharFormat(f);
    }
}

bool Fits(QTextDocument& doc, double w, double h) {
    // Both measures depend on the text width, so the caller must set it first; half a twip absorbs
    // rounding.
    return doc.size().height() <= h + 0.5 && doc.idealWidth() <= w + 0.5;
}

// Applies the fitting rule for a box of w x h twips.
void Fit(QTextDocument& doc, int fitTo, double w, double h, double minPt, double maxPt) {
    const std::vector<Run> runs = Runs(doc);
    if (fitTo == CRichText::kFitLine) {
        QTextOption option = doc.defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        doc.setDefaultTextOption(option);
        // Without wrapping or a set width, each paragraph's natural line width can be measured.
        doc.setTextWidth(-1);
        ScaleRuns(doc, runs, 1.0, minPt, maxPt);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const double width = b.layout() ? b.layout()->maximumWidth() : 0;
            // Only paragraphs that are too wide shrink, each by its own factor: 3000 twips in a
            // box of 2000 takes 12 pt to 8 pt.
            if (width > w && width > 0)
                ScaleRuns(doc, runs, w / width, minPt, maxPt, b.position(), b.position() + b.length());
        }
        // Wrapping returns because the minimum size can leave a paragraph wider than the box.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc.setDefaultTextOption(option);
    } else if (fitTo == CRichText::kFitBox) {
        // Bisects the scale on a logarithmic range; the first factor tried is 1, the geometric
        // middle of 1/64 and 64. lo is the largest factor known to fit; if none fits it stays at
        // 1/64, and the minimum size limits the shrinking.
        double lo = 1.0 / 64, hi = 64;
        for (int i = 0; i < 16; ++i) {
            const double mid = std::sqrt(lo * hi);
            ScaleRuns(doc, runs, mid, minPt, maxPt);
            doc.setTextWidth(w);
            (Fits(doc, w, h) ? lo : hi) = mid;
        }
        // The last factor tried may not have fitted, so the best one is applied again.
        ScaleRuns(doc, runs, lo, minPt, maxPt);
    }
    doc.setTextWidth(w);
}

} // namespace

bool CRichText::BuildDocument(const QString* body, QTextDocument& doc) const {
    // Set before anything is measured, so that sizes come out in twips.
    doc.documentLayout()->setPaintDevice(TwipDevice());
    doc.setDocumentMargin(0);
    QFont base(FontResolver::Family(QStringLiteral("Arial")));
    base.setPointSizeF(12);
    doc.setDefaultFont(base);
    const QString& text = body ? *body : m_layoutText;
    const fw::RtfStatus status = fw::ReadRtf(m_header + text + QStringLiteral("}"), doc);
    // Faces that are not installed take their metric-compatible substitutes.
    QTextCursor c(&doc);
    for (const Run& r : Runs(doc)) {
        c.setPosition(r.start);
        c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
        const QStringList fam = c.charFormat().fontFamilies().toStringList();
        if (fam.isEmpty()) continue;
        QTextCharFormat f;
        f.setFontFamilies(QStringList{FontResolver::Family(fam.first())});
        c.mergeCharFormat(f);
    }
    QTextCharFormat all;
    if (!m_faceAll.isEmpty()) all.setFontFamilies(QStringList{FontResolver::Family(m_faceAll)});
    // Compared with kUnset because 0 is a real setting that turns the attribute off.
    if (boldAll != kUnset) all.setFontWeight(boldAll ? QFont::Bold : QFont::Normal);
    if (italicAll != kUnset) all.setFontItalic(italicAll != 0);
    if (underlineAll != kUnset) all.setFontUnderline(underlineAll != 0);
    if (strikeAll != kUnset) all.setFontStrikeOut(strikeAll != 0);
    if (sizeAll > 0) all.setFontPointSize(sizeAll / 20.0);
    if (colorAll != kColourUnset && !DrawMapping::IsTransparent(colorAll))
        all.setForeground(DrawMapping::ToQColor(colorAll));
    c.select(QTextCursor::Document);
    // Merged after the font substitution, so the whole-text settings win over the body's
    // formatting.
    c.mergeCharFormat(all);
    if (alignAll != kUnset) {
        static const Qt::Alignment kAlign[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        QTextBlockFormat bf;
        // AlignAbsolute keeps left and right from swapping in right-to-left paragraphs.
        bf.setAlignment(kAlign[std::clamp(alignAll, 0, 2)] | Qt::AlignAbsolute);
        c.mergeBlockFormat(bf);
    }
    return status == fw::RtfStatus::ok;
}

void CRichText::Layout(const QString* text) {
    // Null keeps the body of the previous layout.
    if (text) m_layoutText = *text;
}

bool CRichText::IsPrintable(const QString* text) const {
    QTextDocument doc;
    if (!BuildDocument(text, doc)) return false;
    const TwRect f = GetFrame();
    if (m_minFontSize > 0) {
        const std::vector<Run> runs = Runs(doc);
        // Factor 0 drops every run to the minimum size, whatever its own size; the maximum of 0
        // means no upper limit.
        ScaleRuns(doc, runs, 0.0, m_minFontSize, 0);
    }
    doc.setTextWidth(f.Width());
    return doc.size().height() <= f.Height() + 0.5;
}

void CRichText::DrawObject(QPainter& p, const RefDevice&) {
    const TwRect f = GetFrame();
    const double w = f.Width(), h = f.Height();
    if (w <= 0 || h <= 0) return;
    QTextDocument doc;
    // The status is ignored, so damaged RTF still draws what could be read.
    BuildDocument(nullptr, doc);
    doc.setTextWidth(w);
    if (m_fitTo != kFitNone) Fit(doc, m_fitTo, w, h, m_minFontSize, m_maxFontSize);
    // Only the colour changes here, so the fitting done above still holds.
    if (ReplicationTint::Active()) {
        QTextCursor c(&doc);
        c.select(QTextCursor::Document);
        QTextCharFormat tint;
        tint.setForeground(ReplicationTint::Paint(0));
        c.mergeCharFormat(tint);
    }
    const double textHeight = doc.size().height();
    double top = 0;
    // The offset is negative when the text is taller than the box: centred text then loses both
    // ends, bottom-aligned text its start.
    if (m_vertAlign == 1) top = (h - textHeight) / 2;
    if (m_vertAlign == 2) top = h - textHeight;
    p.translate(f.left, f.top);
    // Label y grows upwards and text layout y downwards, so the axis is flipped at the top edge.
    p.scale(1, -1);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Clipped before the shift by top, so the clip stays on the box instead of moving with the
    // text.
    p.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
    p.translate(0, top);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
}

CLabelObj::LayoutState CRichText::SaveLayoutState() const {
    LayoutState state;
    state.hasData = true;
    state.data = m_layoutText;
    return state;
}

void CRichText::RestoreLayoutState(const LayoutState& state) {
    // State saved without data leaves the current body alone.
    if (state.hasData) Layout(&state.data);
}
