/*
 * Builds EAN-13, ISBN and EAN-8 patterns, with an optional supplement of 2 or 5 digits. Encode
 * splits the text into main number and supplement, checks lengths before characters, and lets Zint
 * draw the bars. It then adds guard descent, quiet zones and the printed digits, which come from a
 * full number computed here with its check digit. Errors are 5 for empty text, 0 for a wrong
 * length and 1 for a wrong character. AutoFit cleans typed text so that it fits these rules.
 */
#include "qvd32/objects/CEAN.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/RetailText.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

#include <algorithm>

FW_IMPLEMENT_SERIAL(CEAN, CBarCode, objstream::kSchema)

CEAN::CEAN() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CEAN::Clone() const {
    return std::unique_ptr<CLabelObj>(new CEAN(*this));
}

void CEAN::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, useDescenders);
    Xfer(ar, extend);
    Xfer(ar, printISBN);
    Xfer(ar, appendGreat);
    Xfer(ar, separate);
    Xfer(ar, separator);
}

namespace {
// Splits "main[separator]supplement"; without a separator and with `byLength`, a trailing 2 or 5
// digits beyond a valid main length are the supplement.
void SplitSupplement(const QString& text, QChar separator, bool byLength, const std::vector<int>& mainLengths,
                     QString& main, QString& supp) {
    const qsizetype at = text.indexOf(separator);
    if (at >= 0) {
        main = text.left(at);
        supp = text.mid(at + 1);
        return;
    }
    main = text;
    supp.clear();
    if (!byLength) return;
    // The lengths are tried in the order given and the first fit wins. For EAN-13, 15 characters
    // match neither 12 + 2 nor 12 + 5, so they split as 13 + 2.
    for (int len : mainLengths)
        for (int s : {2, 5})
            if (text.size() == len + s) {
                main = text.left(len);
                supp = text.mid(len);
                return;
            }
}

int EanCheck(const QString& digits) {
    return barcode::Mod10Uss(digits);
}
} // namespace

int CEAN::HintCode() const {
    return type == 1 ? 13 : type == 2 ? 14 : 12;
}

// Drops everything but digits, the separator and, for ISBN, the letter X, so a hyphenated ISBN
// becomes plain digits.
QString CEAN::AutoFit(const QString& text) const {
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c == separator || (type == 1 && c.toUpper() == u'X')) out += c.toUpper();
    const qsizetype at = out.indexOf(separator);
    QString main = at >= 0 ? out.left(at) : out;
    const int longest = type == 2 ? 8 : 13;
    if (at >= 0 && main.size() > longest)
        out = main.left(longest) + out.mid(at);
    else if (at < 0 && !separate && main.size() > longest)
        out = main.left(longest);
    return out;
}

barcode::BarPattern CEAN::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    const std::vector<int> lengths = type == 2   ? std::vector<int>{7, 8}
                                     : type == 1 ? std::vector<int>{9, 10, 12, 13}
                                                 : std::vector<int>{12, 13};
    QString main, supp;
    SplitSupplement(text, QChar(separator), separate != 0, lengths, main, supp);
    // Hyphens go only after the split and before the length check, so that a hyphenated ISBN
    // counts its digits alone.
    main.remove(u'-');
    if (std::find(lengths.begin(), lengths.end(), int(main.size())) == lengths.end() ||
        (!supp.isEmpty() && supp.size() != 2 && supp.size() != 5)) {
        pat.error = 0;
        return pat;
    }
    // X is the ISBN-10 check character for the value 10, so it is left out of the digit test, but
    // only in last place.
    const QString mainDigits = type == 1 && main.back().toUpper() == u'X' ? main.left(main.size() - 1) : main;
    if (!barcode::AllDigits(mainDigits) || !barcode::AllDigits(supp)) {
        pat.error = 1;
        return pat;
    }
    // The 13 (or 8) digits printed.
    QString full;
    barcode::ZintRequest req;
    req.inputMode = DATA_MODE;
    if (type == 1) {
        req.symbology = BARCODE_ISBNX;
        // Both ISBN forms lead to the same 12 digits: 0306406152 drops its own check character and
        // becomes 978030640615, while a 12 or 13 digit number is cut to its first 12. The EAN
        // check digit is then computed afresh.
        const QString base = main.size() <= 10 ? QStringLiteral("978") + main.left(9) : main.left(12);
        full = base + QChar(u'0' + EanCheck(base));
    } else {
        const int n = type == 2 ? 7 : 12;
        // A number given without its check digit gets one from Zint; a complete number uses the
        // variant that verifies the last digit.
        req.symbology = main.size() == n ? BARCODE_EANX : BARCODE_EANX_CHK;
        full = main.left(n) + QChar(u'0' + EanCheck(main.left(n)));
    }
    // Zint takes the part after "+" as the supplement, whatever separator the user chose.
    req.data = (supp.isEmpty() ? main : main + u'+' + supp).toLatin1();
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) return pat;
    const bool ean8 = type == 2;
    if (useDescenders) {
        // Module ranges of the start, centre and end guards. EAN-13 is 3 + 42 + 5 + 42 + 3 = 95
        // modules wide, EAN-8 is 3 + 28 + 5 + 28 + 3 = 67.
        std::vector<std::pair<int, int>> guards = ean8 ? std::vector<std::pair<int, int>>{{0, 3}, {31, 36}, {64, 67}}
                                                       : std::vector<std::pair<int, int>>{{0, 3}, {45, 50}, {92, 95}};
        // The far end lies beyond any symbol width, so the range takes in the whole supplement
        // after the main symbol.
        if (extend && !supp.isEmpty()) guards.push_back({ean8 ? 67 : 95, 100000});
        barcode::SetDescent(pat.elements, guards, 5.0);
    }
    pat.quietLeft = ean8 ? 7 : 11;
    pat.quietRight = supp.isEmpty() ? 7 : 5;
    // EAN-8 prints as 4 + 4 digits and EAN-13 as 1 + 6 + 6, the first digit standing apart to the
    // left of the bars.
    QString hr = ean8 ? full.left(4) + u' ' + full.mid(4) : full.left(1) + u' ' + full.mid(1, 6) + u' ' + full.mid(7);
    if (!supp.isEmpty()) hr += QStringLiteral("  ") + supp;
    if (appendGreat) hr += QStringLiteral(" >");
    pat.hrText = hr;
    barcode::RetailDigits digits;
    if (ean8) {
        digits.firstHalf = full.left(4);
        digits.secondHalf = full.mid(4);
    } else {
        digits.left = full.left(1);
        digits.firstHalf = full.mid(1, 6);
        digits.secondHalf = full.mid(7);
    }
    digits.supplement = supp;
    if (appendGreat) digits.right = QStringLiteral(">");
    barcode::PlaceRetailText(pat, ean8 ? barcode::RetailLayout::Ean8 : barcode::RetailLayout::Ean13, digits);
    if (type == 1 && printISBN) {
        // Recovers the ISBN-10 by dropping the three-digit prefix and the EAN check digit:
        // 9780306406157 gives 030640615, which takes its own modulo 11 check.
        const QString isbn9 = full.mid(3, 9);
        // The remainder maps a result of 11 to 0, leaving 10 as the one value that needs the
        // letter X.
        const int c = barcode::Mod11Isbn(isbn9) % 11;
        const QString isbn10 = isbn9 + (c == 10 ? QChar(u'X') : QChar(u'0' + c));
        // The hyphens sit at fixed places, 1-4-4-1, as in 0-3064-0615-2.
        pat.hrAbove = QStringLiteral("ISBN ") + isbn10.left(1) + u'-' + isbn10.mid(1, 4) + u'-' + isbn10.mid(5, 4) +
                      u'-' + isbn10.mid(9);
    }
    return pat;
}
