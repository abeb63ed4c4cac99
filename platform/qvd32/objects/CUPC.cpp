/*
 * Turns digits, with an optional supplement behind a separator, into a UPC bar pattern with its
 * printed text. AutoFit trims typed input toward an acceptable length, while Encode checks the
 * exact lengths, has zint build the bars and then derives guard bars, quiet zones and text from
 * zint's completed digits. Both split at the first separator, so they must agree on it.
 */
#include "qvd32/objects/CUPC.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/RetailText.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

#include <algorithm>

FW_IMPLEMENT_SERIAL(CUPC, CBarCode, objstream::kSchema)

CUPC::CUPC() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CUPC::Clone() const {
    return std::unique_ptr<CLabelObj>(new CUPC(*this));
}

// Base fields come first and the order is the stored format. On loading, an out-of-range type
// becomes 0 and an out-of-range separation becomes 1.
void CUPC::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, printNS);
    Xfer(ar, printCD);
    Xfer(ar, useDescenders);
    Xfer(ar, extend);
    XferEnum<quint8>(ar, separation, 0, 2, 1);
    Xfer(ar, separator);
}

int CUPC::HintCode() const {
    // Types 0, 1 and 2 give 9, 10 and 11; the cap keeps a larger value at 11.
    return 9 + std::min<int>(type, 2);
}

QString CUPC::AutoFit(const QString& text) const {
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c == separator) out += c;
    const qsizetype at = out.indexOf(separator);
    const int longest = type == 0 ? 12 : 7;
    QString main = at >= 0 ? out.left(at) : out;
    // Only the part before the first separator is cut: with type 1 and a space separator,
    // "12345678 12" becomes "1234567 12".
    if (main.size() > longest) out = main.left(longest) + (at >= 0 ? out.mid(at) : QString());
    return out;
}

barcode::BarPattern CUPC::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    QString main = text, supp;
    const qsizetype at = text.indexOf(QChar(separator));
    if (at >= 0) {
        main = text.left(at);
        supp = text.mid(at + 1);
    }
    // Length without the check digit; one digit more means the caller supplied it. Lengths are
    // tested before content, so "12A" reports 0, not 1.
    const int n = type == 0 ? 11 : 6;
    if ((main.size() != n && main.size() != n + 1) || (!supp.isEmpty() && supp.size() != 2 && supp.size() != 5)) {
        pat.error = 0;
        return pat;
    }
    if (!barcode::AllDigits(main) || !barcode::AllDigits(supp)) {
        pat.error = 1;
        return pat;
    }
    const bool withCheck = main.size() == n + 1;
    barcode::ZintRequest req;
    req.inputMode = DATA_MODE;
    QString data = main;
    if (type == 0) {
        req.symbology = withCheck ? BARCODE_UPCA_CHK : BARCODE_UPCA;
    } else {
        req.symbology = withCheck ? BARCODE_UPCE_CHK : BARCODE_UPCE;
        // The UPC-E number system comes from the type and is not part of the input, so zint gets
        // seven digits, or eight with the check digit.
        data.prepend(type == 2 ? u'1' : u'0');
    }
    req.data = (supp.isEmpty() ? data : data + u'+' + supp).toLatin1();
    barcode::ZintResult r;
    pat = barcode::LinearFromZint(req, &r);
    if (!pat.IsValid()) return pat;
    // zint's text holds every digit with the check digit (and the supplement after '+').
    QString full = barcode::DigitsOnly(r.text.section(u'+', 0, 0));
    if (type != 0 && full.size() == 7) full.prepend(type == 2 ? u'1' : u'0');
    if (useDescenders) {
        // Module ranges of the longer bars. In UPC-A, 0 to 10 is the 3-module guard plus the first
        // 7-module digit.
        std::vector<std::pair<int, int>> guards = type == 0
                                                      ? std::vector<std::pair<int, int>>{{0, 10}, {45, 50}, {85, 95}}
                                                      : std::vector<std::pair<int, int>>{{0, 3}, {45, 51}};
        if (extend && !supp.isEmpty()) guards.push_back({type == 0 ? 95 : 51, 100000});
        barcode::SetDescent(pat.elements, guards, 5.0);
    }
    pat.quietLeft = 9;
    pat.quietRight = supp.isEmpty() ? (type == 0 ? 9 : 7) : 5;
    const QString ns = printNS ? full.left(1) : QString();
    const QString cd = printCD ? full.right(1) : QString();
    // What lies between number system and check digit: ten digits for UPC-A, six for UPC-E.
    const QString body = full.mid(1, full.size() - 2);
    QString hr;
    // For 012345678905, separation 1 gives "0 12345 67890 5", 2 gives "012345 678905" and 0 leaves
    // no gaps. UPC-E treats 1 and 2 alike.
    if (type == 0 && separation == 1)
        hr = (ns.isEmpty() ? QString() : ns + u' ') + body.left(5) + u' ' + body.mid(5) +
             (cd.isEmpty() ? QString() : u' ' + cd);
    else if (type == 0 && separation == 2)
        hr = ns + body.left(5) + u' ' + body.mid(5) + cd;
    else if (separation != 0)
        hr = (ns.isEmpty() ? QString() : ns + u' ') + body + (cd.isEmpty() ? QString() : u' ' + cd);
    else
        hr = ns + body + cd;
    if (!supp.isEmpty()) hr += QStringLiteral("  ") + supp;
    pat.hrText = hr;
    barcode::RetailDigits digits;
    digits.left = ns;
    digits.right = cd;
    digits.supplement = supp;
    if (type == 0) {
        digits.firstHalf = body.left(5);
        digits.secondHalf = body.mid(5);
    } else {
        digits.firstHalf = body;
    }
    barcode::PlaceRetailText(pat, type == 0 ? barcode::RetailLayout::UpcA : barcode::RetailLayout::UpcE, digits);
    return pat;
}
