/*
 * Turns Codabar data into bars and printed text. Encode takes the start and stop characters from
 * the data or from the fields, adds the check character the options ask for, lets zint build the
 * bars, then rescales them to the set ratio and gap. The printed text is put together separately
 * from the same parts, so the two have to change in step.
 */
#include "qvd32/objects/CCodabar.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CCodabar, CBarCode, objstream::kSchema)

CCodabar::CCodabar() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCodabar::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCodabar(*this));
}

void CCodabar::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<char16_t>(ar, startChar, u'A', u'D', u'A');
    XferEnum<char16_t>(ar, stopChar, u'A', u'D', u'A');
    Xfer(ar, printSS);
    XferEnum<quint8>(ar, checkDigit, 0, 2, 0);
    Xfer(ar, printCD);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    Xfer(ar, useCLSS);
    XferClamped<int>(ar, icgSize, 0, 99);
}

namespace {
const QString kCodabarSet = QStringLiteral("0123456789-$:/.+ABCD");

// The modulo 16 check character over start, data and stop; null when a character is not in the set.
QChar Mod16(const QString& all) {
    int sum = 0;
    for (QChar c : all) {
        const int v = int(kCodabarSet.indexOf(c.toUpper()));
        if (v < 0) return QChar();
        sum += v;
    }
    // A, 123, A sums to 16+1+2+3+16 = 38, remainder 6, so index 10, the hyphen. The outer modulo
    // turns 16 into 0 when the sum divides evenly.
    return kCodabarSet.at((16 - sum % 16) % 16);
}

bool IsStartStop(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'D';
}
} // namespace

int CCodabar::HintCode() const {
    return 18;
}

double CCodabar::ModulesPerChar() const {
    return 5 + 2 * ratio + std::max(icgSize, 1);
}

barcode::BarPattern CCodabar::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    QString start, body = text, stop;
    // Letters in the data win over the fields only as a pair: a123b gives start A, stop B and body
    // 123, while A123 stays whole as the body.
    if (text.size() >= 2 && IsStartStop(text.front()) && IsStartStop(text.back())) {
        start = text.front().toUpper();
        stop = text.back().toUpper();
        body = text.mid(1, text.size() - 2);
    } else {
        start = QChar(startChar);
        stop = QChar(stopChar);
    }
    if (checkDigit == 2) {
        if (!barcode::AllDigits(body) || body.isEmpty()) {
            pat.error = 1;
            return pat;
        }
        body += QChar(u'0' + barcode::Mod10Clsi(body));
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_CODABAR;
    req.option2 = checkDigit == 1 ? 1 : 0;
    req.data = (start + body + stop).toLatin1();
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) return pat;
    // Eight elements make one character: seven bars and spaces plus the gap.
    barcode::MakeTwoWidth(pat.elements, ratio, 8, std::max(icgSize, 1));
    QString inner = body;
    if (checkDigit == 1 && printCD) inner += Mod16(start + body + stop);
    if (checkDigit == 2 && !printCD) inner.chop(1);
    const QString hr = start + inner + stop;
    // The spaces go in after hr is built, since hr still supplies the outer characters. 14
    // characters split into 1, 4, 5 and 4.
    if (useCLSS && inner.size() == 14)
        inner = inner.left(1) + u' ' + inner.mid(1, 4) + u' ' + inner.mid(5, 5) + u' ' + inner.mid(10);
    pat.hrText = printSS ? hr.left(1) + inner + hr.right(1) : inner;
    return pat;
}
