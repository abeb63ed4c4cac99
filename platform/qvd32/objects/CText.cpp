/*
 * Breaks a data text into lines, measures them in twips and paints them with background, shadow,
 * fill and outline. Layout fills m_lines, the metrics and, without word wrap, the box width;
 * GetFrame and DrawObject work from those results, so a layout has to come before drawing. Layout
 * remembers its inputs and returns early when they are unchanged. Justification, colours and
 * leading are applied after it and need no new layout. The origin of an unwrapped text is its
 * anchor rather than its left edge, so SetJustification and SetWordWrapDisabled move the origin to
 * keep the box still.
 */
#include "qvd32/objects/CText.h"

#include "qvd32/draw/DrawContext.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>

FW_IMPLEMENT_SERIAL(CText, CDataObject, objstream::kSchema)

LogFont CText::MakeDefaultFont() {
    LogFont f;
    f.height = -240; // 12 pt em height
    f.weight = 400;
    f.faceName = QStringLiteral("Arial");
    return f;
}

// Reads the DEFAULT_ members directly because virtual calls such as DefaultFont() would not reach
// a derived class from here. Later changes to the defaults leave this object alone.
CText::CText()
    : m_font(DEFAULT_FONT), m_justification(DEFAULT_ALIGNMENT), m_leading(DEFAULT_LEADING), m_spacing(DEFAULT_SPACING),
      m_charSpacing(DEFAULT_CHARSPACING), m_wordWrapWidth(DEFAULT_WORDWRAPWIDTH),
      m_wordWrapDisabled(DEFAULT_WORDWRAPDISABLED), m_color(DEFAULT_COLOR), m_fillColor(DEFAULT_FILLCOLOR),
      m_bkColor(DEFAULT_BKCOLOR), m_shadowColor(DEFAULT_SHADOWCOLOR), m_useOutline(DEFAULT_USEOUTLINE),
      m_shadow(DEFAULT_SHADOW) {}

std::unique_ptr<CLabelObj> CText::Clone() const {
    return std::unique_ptr<CLabelObj>(new CText(*this));
}

// Copies settings only. The layout state stays, and the next Layout sees from its stored inputs
// whether it still fits.
void CText::CopyTextFrom(const CText& o) {
    m_font = o.m_font;
    m_justification = o.m_justification;
    m_leading = o.m_leading;
    m_spacing = o.m_spacing;
    m_charSpacing = o.m_charSpacing;
    m_wordWrapWidth = o.m_wordWrapWidth;
    m_wordWrapDisabled = o.m_wordWrapDisabled;
    m_sizeFromOutline = o.m_sizeFromOutline;
    m_color = o.m_color;
    m_fillColor = o.m_fillColor;
    m_bkColor = o.m_bkColor;
    m_shadowColor = o.m_shadowColor;
    m_useOutline = o.m_useOutline;
    m_shadow = o.m_shadow;
}

bool CText::Create(const CLabelObj* prototype) {
    const auto* text = dynamic_cast<const CText*>(prototype);
    if (!text) return false;
    CopyTextFrom(*text);
    return true;
}

void CText::SetFont(const LogFont& font, bool toDefaults) {
    LogFont f = font;
    f.faceName.truncate(LogFont::kMaxFaceLength);
    (toDefaults ? DefaultFont() : m_font) = f;
}

void CText::SetLeading(int tw, bool toDefaults) {
    (toDefaults ? DefaultLeading() : m_leading) = tw;
}

void CText::SetSpacing(quint8 mode, bool toDefaults) {
    (toDefaults ? DEFAULT_SPACING : m_spacing) = mode > 2 ? 0 : mode;
}

void CText::SetCharSpacing(int tw, bool toDefaults) {
    (toDefaults ? DEFAULT_CHARSPACING : m_charSpacing) = std::max(tw, 0);
}

void CText::SetJustification(quint8 j, bool toDefaults) {
    if (j > kFull) j = kLeft;
    if (toDefaults) {
        DefaultAlignment() = j;
        return;
    }
    // With wrapping off and a width of 1000, going from left to right justification changes the
    // shift from 0 to 1000; the origin moves by the same 1000 that GetFrame subtracts, so the box
    // stays.
    const int before = AnchorShift(m_wordWrapDisabled, m_justification);
    m_justification = j;
    ShiftOriginAlongBaseline(AnchorShift(m_wordWrapDisabled, m_justification) - before);
}

void CText::SetWordWrapWidth(int tw, bool toDefaults) {
    (toDefaults ? DEFAULT_WORDWRAPWIDTH : m_wordWrapWidth) = std::max(tw, 0);
}

void CText::SetWordWrapDisabled(bool on, bool toDefaults) {
    if (toDefaults) {
        DEFAULT_WORDWRAPDISABLED = on;
        return;
    }
    const int before = AnchorShift(m_wordWrapDisabled, m_justification);
    m_wordWrapDisabled = on;
    ShiftOriginAlongBaseline(AnchorShift(m_wordWrapDisabled, m_justification) - before);
}

void CText::SetColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_COLOR : m_color) = c;
}

void CText::SetFillColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_FILLCOLOR : m_fillColor) = c;
}

void CText::SetBkColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_BKCOLOR : m_bkColor) = c;
}

void CText::SetShadowColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_SHADOWCOLOR : m_shadowColor) = c;
}

void CText::SetUseOutline(bool on, bool toDefaults) {
    (toDefaults ? DEFAULT_USEOUTLINE : m_useOutline) = on;
}

void CText::SetShadow(quint8 dir, bool toDefaults) {
    (toDefaults ? DEFAULT_SHADOW : m_shadow) = dir > 8 ? 0 : dir;
}

void CText::SetSize(int cx, int cy, bool toDefaults) {
    CLabelObj::SetSize(cx, cy, toDefaults);
    // The height is not taken over here, since GetFrame derives it from the line count.
    if (!toDefaults) m_wordWrapWidth = std::abs(cx);
}

double CText::EmHeight() const {
    // Font heights follow the LOGFONT sign rule: -240 gives an em of 240, a cell of 300 gives 255,
    // and 0 falls back to 240.
    if (m_font.height < 0) return -double(m_font.height);
    if (m_font.height > 0) return m_font.height * 0.85; // a cell height includes the internal leading
    return 240.0;
}

double CText::AverageCharWidth() const {
    double w = m_font.width > 0 ? m_font.width : EmHeight() * 0.5;
    if (m_spacing == 1) w += m_charSpacing;
    // Condensing by more than the width stops at 1: 120 - 200 gives 1, not -80.
    if (m_spacing == 2) w = std::max(1.0, w - m_charSpacing);
    return w;
}

int CText::LinePitch() const {
    // A leading of 0 or less means automatic. Before a layout an em of 240 gives 240 * 1.15 = 276.
    if (m_leading > 0) return m_leading;
    return CGeom::RoundToInt(m_metricPitch > 0 ? m_metricPitch : EmHeight() * 1.15);
}

QFont CText::LayoutFont() const {
    double spacing = 0;
    if (m_spacing == 1) spacing = m_charSpacing;
    if (m_spacing == 2) spacing = -m_charSpacing;
    if (!m_fontMemo || m_fontMemo->spacing != spacing || !(m_fontMemo->font == m_font))
        m_fontMemo = FontMemo{m_font, spacing, FontResolver::FromLogFont(m_font, spacing)};
    return m_fontMemo->resolved;
}

double CText::MeasureLine(const QFontMetricsF& fm, const QString& line) {
    if (!line.contains(u'\t')) return fm.horizontalAdvance(line);
    double x = 0;
    const QStringList parts = line.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Stops count from the box's left edge, so the pieces have to be added in order; DrawLine
        // walks them the same way and must stay in step with this.
        if (i > 0) x = DrawContext::NextTabStop(x);
        x += fm.horizontalAdvance(parts[i]);
    }
    return x;
}

int CText::AnchorShift(bool wrapDisabled, quint8 justification) const {
    if (!wrapDisabled) return 0;
    switch (justification) {
    case kCentre:
    case kFull:
        return CGeom::RoundToInt(m_wordWrapWidth / 2.0);
    case kRight:
        return m_wordWrapWidth;
    default:
        return 0;
    }
}

void CText::ShiftOriginAlongBaseline(int dx) {
    if (dx == 0) return;
    QPoint d(dx, 0);
    // The shift follows the text direction, so on a rotated text it can also change the vertical
    // position.
    CGeom::Rotate(m_rotation, QPoint(0, 0), d);
    m_origin += d;
}

TwRect CText::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    const int left = o.x() - AnchorShift(m_wordWrapDisabled, m_justification);
    // Y points up, so the bottom lies below the origin by the text height: three lines at a pitch
    // of 276 reach 828 down.
    return TwRect{left, o.y(), left + m_wordWrapWidth, o.y() - TextHeight()};
}

void CText::FitToRect(const TwRect& r) {
    // The width comes first because AnchorShift reads it. The rectangle's height is ignored.
    m_wordWrapWidth = r.Width();
    SetEffectiveOrigin(QPoint(r.left + AnchorShift(m_wordWrapDisabled, m_justification), r.top));
}

void CText::SetFromPoints(const QPoint* pts, int n) {
    // Four points are taken as corners in order, so index 2 is opposite index 0; otherwise the
    // first two are used, and pts must hold both.
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    const TwRect r = TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp();
    if (m_sizeFromOutline) {
        FitToRect(r);
        return;
    }
    SetEffectiveOrigin(QPoint(r.left + AnchorShift(m_wordWrapDisabled, m_justification), r.top));
}

namespace {

// Splits a paragraph into words, each with the spaces that follow it.
QStringList Words(const QString& para) {
    QStringList words;
    qsizetype start = 0;
    for (qsizetype i = 0; i < para.size(); ++i) {
        const bool space = para.at(i) == u' ';
        // Cuts after the last space of a run: "a  b c" gives "a  ", "b " and "c". Joined again,
        // the words are the whole paragraph.
        const bool nextIsWord = i + 1 < para.size() && para.at(i + 1) != u' ';
        if (space && nextIsWord) {
            words.push_back(para.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < para.size()) words.push_back(para.mid(start));
    return words;
}

QString TrimRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

} // namespace

// A null text lays out the last one again, for instance after a font change.
void CText::Layout(const QString* text) {
    if (text) m_lastText = *text;
    const QFont font = LayoutFont();
    LayoutInputs inputs{m_lastText, font, m_wordWrapDisabled, m_wordWrapWidth};
    if (m_laidOutFrom && *m_laidOutFrom == inputs) return;
    const QFontMetricsF fm(font);
    m_metricPitch = fm.lineSpacing();
    m_ascent = fm.ascent();
    QString all = m_lastText;
    // The pair goes first; otherwise CR LF would count as two line breaks.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = all.split(u'\n');
    const bool wrap = !m_wordWrapDisabled && m_wordWrapWidth > 0;
    const double limit = m_wordWrapWidth;
    m_lines.clear();
    // measured: the width of `line` when it is known already (negative: not measured).
    auto push = [&](const QString& line, bool end, double measured = -1) {
        const QString t = TrimRight(line);
        // A known width holds only if trimming removed nothing.
        m_lines.push_back({t, measured >= 0 && t.size() == line.size() ? measured : MeasureLine(fm, t), end});
    };
    for (const QString& para : paragraphs) {
        // Measuring is most of a layout's cost: a paragraph that fits is not measured a second time.
        const double width = wrap ? MeasureLine(fm, para) : -1;
        if (!wrap || width <= limit) {
            push(para, true, width);
            continue;
        }
        QString cur;
        for (const QString& word : Words(para)) {
            // Trailing spaces may hang over the edge. With a limit of 1000, words of 400 and
            // spaces of 100, two words take 900; a third would make 1400 and starts a new line.
            if (!cur.isEmpty() && MeasureLine(fm, TrimRight(cur + word)) <= limit) {
                cur += word;
                continue;
            }
            if (!cur.isEmpty()) {
                push(cur, false);
                cur.clear();
            }
            if (MeasureLine(fm, TrimRight(word)) <= limit) {
                cur = word;
                continue;
            }
            // A word wider than the box breaks between characters (at least one per line).
            for (const QChar c : word) {
                if (!cur.isEmpty() && MeasureLine(fm, TrimRight(cur + c)) > limit) {
                    push(cur, false);
                    cur.clear();
                }
                // The rest of a broken word stays in cur, so the next word can join its line.
                cur += c;
            }
        }
        push(cur, true);
    }
    m_layoutLines = std::max(int(m_lines.size()), 1);
    if (m_wordWrapDisabled) {
        // The box follows the longest line; the anchor (origin) stays where it is.
        double widest = 0;
        for (const LaidOutLine& l : m_lines)
            widest = std::max(widest, l.width);
        m_wordWrapWidth = CGeom::RoundToInt(widest);
    }
    // Stores the width as adjusted above: if 2880 shrank to 1500, the next call compares 1500 with
    // 1500 and returns early.
    inputs.wrapWidth = m_wordWrapWidth;
    m_laidOutFrom = std::move(inputs);
}

void CText::DrawLine(QPainter& p, const QFont& font, const QString& line, double x, double baseline, double justifyTo,
                     const QColor& colour, bool outline) const {
    const QFontMetricsF fm(font);
    auto paint = [&](double at, const QString& run) {
        if (run.isEmpty()) return;
        if (outline) {
            QPainterPath path;
            path.addText(QPointF(at, baseline), font, run);
            QPen pen(colour);
            // A fortieth of the em: 6 twips at 240, but at least one device pixel.
            pen.setWidthF(std::max(font.pixelSize() / 40.0, DrawMapping::DevicePixel(p)));
            p.strokePath(path, pen);
        } else {
            p.setPen(colour);
            // This uses the painter's own font, so the caller must have set the same font on it.
            p.drawText(QPointF(at, baseline), run);
        }
    };
    // Lines with tabs are not spread, as that would move text off its stops.
    if (line.contains(u'\t')) {
        double pen = 0;
        const QStringList parts = line.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) pen = DrawContext::NextTabStop(pen);
            paint(x + pen, parts[i]);
            pen += fm.horizontalAdvance(parts[i]);
        }
        return;
    }
    const qsizetype gaps = line.count(u' ');
    if (justifyTo <= 0 || gaps == 0) {
        paint(x, line);
        return;
    }
    // A line of 880 in a box of 1000 with 4 spaces gets 30 more per space. The maximum keeps an
    // overlong line from being squeezed.
    const double extra = std::max(0.0, justifyTo - fm.horizontalAdvance(line)) / double(gaps);
    double pen = 0;
    qsizetype start = 0;
    // Running one step past the end paints the last word; neighbouring spaces give empty words,
    // which paint skips.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line.at(i) != u' ') continue;
        const QString word = line.mid(start, i - start);
        paint(x + pen, word);
        pen += fm.horizontalAdvance(word);
        if (i < line.size()) pen += fm.horizontalAdvance(u' ') + extra;
        start = i + 1;
    }
}

void CText::DrawObject(QPainter& p, const RefDevice&) {
    const TwRect f = GetFrame();
    const double width = f.Width();
    const double height = f.Height();
    // Moving comes before flipping, as f is still in y-up coordinates.
    p.translate(f.left, f.top);
    p.scale(1, -1); // y down from the box's top-left corner, in twips
    if (!DrawMapping::IsTransparent(m_bkColor)) {
        p.setRenderHint(QPainter::Antialiasing, m_rotation != 0.0f);
        p.fillRect(DrawMapping::Snap(p, QRectF(0, 0, width, height)), ReplicationTint::Paint(m_bkColor));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = LayoutFont();
    p.setFont(font);
    const double pitch = LinePitch();
    const bool wrap = !m_wordWrapDisabled && m_wordWrapWidth > 0;
    auto drawAll = [&](double dx, double dy, const QColor& colour, bool outline) {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const LaidOutLine& l = m_lines[i];
            double x = 0, justify = 0;
            if (m_justification == kCentre) x = (width - l.width) / 2;
            if (m_justification == kRight) x = width - l.width;
            if (m_justification == kFull && wrap && !l.paragraphEnd) justify = width;
            DrawLine(p, font, l.text, x + dx, m_ascent + double(i) * pitch + dy, justify, colour, outline);
        }
    };
    if (m_shadow >= 1 && m_shadow <= 8 && !DrawMapping::IsTransparent(m_shadowColor)) {
        // Indexed by shadow direction with y pointing down: 2 gives (1, -1), up and to the right.
        static const int kDx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
        static const int kDy[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
        // An em of 240 offsets the shadow by 15 twips per axis, unless a device pixel is larger.
        const double step = std::max(DrawMapping::DevicePixel(p), font.pixelSize() / 16.0);
        drawAll(kDx[m_shadow] * step, kDy[m_shadow] * step, ReplicationTint::Paint(m_shadowColor), false);
    }
    // The fill covers the shadow, and the outline is stroked last over both.
    if (!DrawMapping::IsTransparent(m_fillColor)) drawAll(0, 0, ReplicationTint::Paint(m_fillColor), false);
    if (m_useOutline && !DrawMapping::IsTransparent(m_color)) drawAll(0, 0, ReplicationTint::Paint(m_color), true);
}

// The field order is the stream layout. Lines and metrics are not stored, so a loaded text needs a
// layout before it is drawn.
void CText::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CDataObject::Serialize(ar);
    m_font.Serialize(ar);
    XferEnum<quint8>(ar, m_justification, 0, 3, 0);
    Xfer(ar, m_leading);
    XferEnum<quint8>(ar, m_spacing, 0, 2, 0);
    XferClamped(ar, m_charSpacing, 0, 1 << 20);
    XferClamped(ar, m_wordWrapWidth, 0, 1 << 24);
    XferFlag(ar, m_wordWrapDisabled);
    XferFlag(ar, m_sizeFromOutline);
    Xfer(ar, m_color);
    Xfer(ar, m_fillColor);
    Xfer(ar, m_bkColor);
    Xfer(ar, m_shadowColor);
    XferFlag(ar, m_useOutline);
    XferEnum<quint8>(ar, m_shadow, 0, 8, 0);
}

CLabelObj::LayoutState CText::SaveLayoutState() const {
    LayoutState state;
    state.hasData = true;
    // Only the text is kept; RestoreLayoutState builds the lines again from it with the settings
    // then in force.
    state.data = m_lastText;
    return state;
}

void CText::RestoreLayoutState(const LayoutState& state) {
    if (state.hasData) Layout(&state.data);
}

std::shared_ptr<const CLabelObj::LaidOut> CText::KeepLayout() const {
    if (!m_laidOutFrom) return nullptr;
    auto kept = std::make_shared<TextLaidOut>();
    // Copies, so later layouts of this object leave the kept one untouched.
    kept->from = *m_laidOutFrom;
    kept->lines = m_lines;
    kept->metricPitch = m_metricPitch;
    kept->ascent = m_ascent;
    kept->layoutLines = m_layoutLines;
    return kept;
}

void CText::ReuseLayout(const LaidOut& kept) {
    const auto* text = dynamic_cast<const TextLaidOut*>(&kept);
    if (!text) return;
    // The box a layout without word wrap widened belongs to the layout, so it comes back with it.
    m_lastText = text->from.text;
    m_wordWrapWidth = text->from.wrapWidth;
    m_lines = text->lines;
    m_metricPitch = text->metricPitch;
    m_ascent = text->ascent;
    m_layoutLines = text->layoutLines;
    // Restoring the inputs too lets a following Layout with the same text, font and box return
    // early. The font itself is not restored, so kept has to come from a text with equal font
    // settings.
    m_laidOutFrom = text->from;
}
