/*
 * Holds what data-bound label objects share: the source id, the strip rules and the decoding of
 * backslash escapes in their text. The decoder makes one pass from left to right and never rescans
 * its output. Loading restores the base object first, then the id and the strip rules.
 */
#include "qvd32/objects/CDataObject.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_DYNAMIC(CDataObject, CLabelObj)

void CDataObject::CopyDataFrom(const CDataObject& other) {
    m_dsId = other.m_dsId;
    m_stripper = other.m_stripper;
}

// Accepts ASCII digits only, because the callers compute values by subtracting '0'.
static bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

void CDataObject::ReplaceAsciiCodes(QString& s, bool code128) {
    if (!s.contains(u'\\')) return;
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c != u'\\' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = s.at(i + 1);
        // Consuming both backslashes here protects what follows: two backslashes and 065 come out
        // as the literal text \065, not as "A".
        if (next == u'\\') {
            out += u'\\';
            ++i;
            continue;
        }
        if (i + 3 < n && IsDigit(next) && IsDigit(s.at(i + 2)) && IsDigit(s.at(i + 3))) {
            const int code =
                (next.unicode() - '0') * 100 + (s.at(i + 2).unicode() - '0') * 10 + (s.at(i + 3).unicode() - '0');
            // A number above 255, such as \300, is no character code; the backslash is then copied
            // and its digits follow as plain text.
            if (code <= 255) {
                out += QChar(char16_t(code));
                i += 3;
                continue;
            }
        }
        if (code128) {
            if ((next == u'F' || next == u'f') && i + 2 < n && s.at(i + 2) >= u'1' && s.at(i + 2) <= u'4') {
                out += QChar(char16_t(FNC1 + (s.at(i + 2).unicode() - '1')));
                i += 2;
                continue;
            }
            if (next >= u'1' && next <= u'4' && (i + 2 >= n || !IsDigit(s.at(i + 2)))) {
                out += QChar(char16_t(FNC1 + (next.unicode() - '1')));
                i += 1;
                continue;
            }
        }
        out += c;
    }
    s = std::move(out);
}

void CDataObject::Serialize(fw::Archive& ar) {
    CLabelObj::Serialize(ar);
    objstream::Xfer(ar, m_dsId);
    m_stripper.Serialize(ar);
    // Every negative id below -1 is folded into -1, the single value for "no source".
    if (ar.IsLoading() && m_dsId < -1) m_dsId = -1;
}
