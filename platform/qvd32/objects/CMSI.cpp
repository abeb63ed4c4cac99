/*
 * Encodes digit strings as MSI Plessey bars through zint, with the check digits computed
 * beforehand. Encode rejects non-digits and unsuitable lengths, derives one or two check digits
 * according to checkDigit, and passes data and checks on as one string.
 */
#include "qvd32/objects/CMSI.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CMSI, CBarCode, objstream::kSchema)

CMSI::CMSI() {
    // Called here because CMSI's overrides are not yet active while the base constructor runs.
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CMSI::Clone() const {
    return std::unique_ptr<CLabelObj>(new CMSI(*this));
}

void CMSI::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, checkDigit, 0, 3, 0);
    Xfer(ar, printCD);
}

namespace {
// IBM modulo 11 (weights 2..7 from the right); 10 when no single digit fits.
int Mod11Ibm(const QString& digits) {
    int sum = 0, w = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * w;
        w = w == 7 ? 2 : w + 1;
    }
    // For 1234 the sum is 4*2 + 3*3 + 2*4 + 1*5 = 30, remainder 8, so the digit is 3. The outer
    // modulo turns 11 into 0 when the sum divides evenly.
    return (11 - sum % 11) % 11;
}
} // namespace

int CMSI::HintCode() const {
    return 19;
}

QString CMSI::AutoFit(const QString& text) const {
    return barcode::DigitsOnly(text);
}

double CMSI::ModulesPerChar() const {
    // A digit is four bits, each with one narrow and one double-width element, which makes 12
    // modules.
    return 4 + 4 * 2.0;
}

barcode::BarPattern CMSI::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (const int error = barcode::DigitsError(text); error >= 0) {
        pat.error = error;
        return pat;
    }
    // Ignoring the length lifts only these limits; the digit test above still applies.
    if (!GetIgnorePlesseyLength()) {
        if (checkDigit == 0 && (text.size() < 2 || text.size() > 14)) {
            pat.error = 7;
            return pat;
        }
        if (checkDigit != 0 && text.size() > 13) {
            pat.error = 8;
            return pat;
        }
    }
    QString data = text, checks;
    barcode::ZintRequest req;
    req.symbology = BARCODE_MSI_PLESSEY;
    switch (checkDigit) {
    case 0:
        checks = QChar(u'0' + barcode::Mod10Msi(data));
        break;
    case 1: {
        const QChar c1(u'0' + barcode::Mod10Msi(data));
        checks = QString(c1) + QChar(u'0' + barcode::Mod10Msi(data + c1));
        break;
    }
    case 2: {
        const int c = Mod11Ibm(data);
        // A value of 10 cannot be written as one digit, so the text is refused.
        if (c == 10) {
            pat.error = 2;
            return pat;
        }
        const QChar c1(u'0' + c);
        // The second digit also covers the first: 1234 gets 3, then the modulo 10 digit is taken
        // over 12343.
        checks = QString(c1) + QChar(u'0' + barcode::Mod10Msi(data + c1));
        break;
    }
    default: {
        const int c = barcode::Mod11Isbn(data);
        if (c == 10) {
            pat.error = 2;
            return pat;
        }
        const QChar c1(u'0' + c);
        checks = QString(c1) + QChar(u'0' + barcode::Mod10Msi(data + c1));
        break;
    }
    }
    // Check digits are appended here so every variant is written the same way.
    req.data = (data + checks).toLatin1();
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) return pat;
    // printCD changes only the readable text; the bars contain the check digits either way.
    pat.hrText = printCD ? data + checks : data;
    return pat;
}
