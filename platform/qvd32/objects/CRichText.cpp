#include "qvd32/objects/CRichText.h"

#include "qvd32/objects/ObjectStream.h"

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

void CRichText::SetMinFontSize(quint32 pt, bool toDefaults) {
    (toDefaults ? DEFAULT_MINFONTSIZE : m_minFontSize) = pt;
}

void CRichText::SetMaxFontSize(quint32 pt, bool toDefaults) {
    (toDefaults ? DEFAULT_MAXFONTSIZE : m_maxFontSize) = pt;
}

namespace {

// Control words that set document-wide defaults and so belong to the header.
bool IsDocumentControl(const QString& word) {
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
    if (i < s.size() && s.at(i) == u' ') ++i;
    return word;
}

// Skips a balanced group starting at `i` (on its opening brace); escapes inside are honoured.
void SkipGroup(const QString& s, qsizetype& i) {
    int depth = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\\') {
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

// Placeholder until rich text is rendered: every text counts as printable.
bool CRichText::IsPrintable(const QString*) const {
    return true;
}
