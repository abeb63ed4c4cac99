/*
 * Encodes digits as one of the 2 of 5 variants through Zint and then adapts the result. Encode
 * checks the text, adds the check digit, picks the symbology for the type, sets the wide-to-narrow
 * ratio and adds readable text and bearer bars. AutoFit and ModulesPerChar have to follow the same
 * rules, since they prepare and measure what Encode draws.
 */
#include "qvd32/objects/BC2Of5.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(BC2Of5, CBarCode, objstream::kSchema)

BC2Of5::BC2Of5() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> BC2Of5::Clone() const {
    return std::unique_ptr<CLabelObj>(new BC2Of5(*this));
}

void BC2Of5::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    // One path serves loading and storing, so the order and widths of these calls are the stream
    // layout.
    XferEnum<quint8>(ar, type, 0, 3, 0);
    Xfer(ar, printCD);
    Xfer(ar, printBB);
    XferClamped<float>(ar, bbSize, 0.0f, 10.0f);
    XferClamped<int>(ar, icgSize, 0, 99);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    XferEnum<quint8>(ar, checkDigit, 0, 3, 0);
    XferEnum<quint8>(ar, bbType, 0, 1, 0);
}

int BC2Of5::HintCode() const {
    switch (type) {
    case 0:
        return 15;
    case 3:
        return 17;
    default:
        return 16;
    }
}

QString BC2Of5::AutoFit(const QString& text) const {
    QString d = barcode::DigitsOnly(text);
    const bool check = checkDigit != 0;
    // Interleaved codes pair their digits, so the count including the check digit must be even.
    // "123" becomes "0123" without a check digit and stays "123" with one.
    if (type == 0 && !d.isEmpty() && (d.size() + (check ? 1 : 0)) % 2 != 0) d.prepend(u'0');
    return d;
}

double BC2Of5::ModulesPerChar() const {
    // A type 0 digit has two wide and three narrow elements, 9 modules at ratio 3. The other types
    // are counted with five more narrow ones, giving 14.
    return type == 0 ? 2 * ratio + 3 : 2 * ratio + 8;
}

barcode::BarPattern BC2Of5::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (const int error = barcode::DigitsError(text); error >= 0) {
        pat.error = error;
        return pat;
    }
    QString data = text;
    // Only type 0 offers all the check digit methods; for the others 2 and 3 fall back to 1.
    switch (type == 0 ? checkDigit : std::min<quint8>(checkDigit, 1)) {
    case 1:
        data += QChar(u'0' + barcode::Mod10Uss(data));
        break;
    case 2:
        data += QChar(u'0' + barcode::Mod10Opcc(data));
        break;
    case 3:
        data += QChar(u'0' + barcode::Mod11Peso(data));
        break;
    default:
        break;
    }
    barcode::ZintRequest req;
    switch (type) {
    case 1:
        req.symbology = BARCODE_C25IND;
        break;
    case 2:
        req.symbology = BARCODE_C25IATA;
        break;
    case 3:
        if (text.size() != 11 && text.size() != 13) {
            pat.error = 0;
            return pat;
        }
        req.symbology = text.size() == 11 ? BARCODE_DPIDENT : BARCODE_DPLEIT;
        data = text; // the Frachtpost codes carry their own check digit
        break;
    default:
        req.symbology = BARCODE_C25INTER;
        // Covers text that did not go through AutoFit: "12" plus a check digit makes three digits
        // and gets a leading zero.
        if (data.size() % 2) data.prepend(u'0');
        break;
    }
    req.data = data.toLatin1();
    barcode::ZintResult r;
    pat = barcode::LinearFromZint(req, &r);
    if (!pat.IsValid()) return pat;
    barcode::MakeTwoWidth(pat.elements, ratio);
    if (type == 3) {
        pat.hrText = r.text;
    } else {
        // With printCD off, the check digit is cut from the readable text but stays in the bars.
        pat.hrText = printCD || checkDigit == 0 ? data : data.left(data.size() - 1);
    }
    if (printBB) {
        pat.bearerWidth = std::clamp<double>(bbSize, 0.0, 10.0);
        pat.bearerFrame = bbType == 1;
    }
    return pat;
}
