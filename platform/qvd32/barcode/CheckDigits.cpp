/*
 * Computes check characters from data that does not yet contain one. The numeric functions walk
 * from the rightmost digit, so the weights do not depend on length, and they expect digits 0 to 9
 * only; Mod43 looks up its characters and rejects unknown ones.
 */
#include "qvd32/barcode/CheckDigits.h"

namespace barcode {

namespace {
const QString kCode39Set = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

int DigitSum(int v) {
    // Enough for the products here, which reach at most 9 * 2 = 18.
    return v / 10 + v % 10;
}
} // namespace

QChar Mod43(const QString& data) {
    int sum = 0;
    for (QChar c : data) {
        const int v = int(kCode39Set.indexOf(c));
        if (v < 0) return QChar();
        sum += v;
    }
    // "AB" sums to 10 + 11 = 21, which gives "L".
    return kCode39Set.at(sum % 43);
}

int Mod10Uss(const QString& digits) {
    int sum = 0, w = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * w;
        w = 4 - w;
    }
    // "12345" sums to 15 + 4 + 9 + 2 + 3 = 33 and gives 7; the outer modulo turns 10 into 0.
    return (10 - sum % 10) % 10;
}

int Mod10Opcc(const QString& digits) {
    int sum = 0, w = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        // "18" gives 16, reduced to 7, plus 1: the sum 8 yields check digit 2.
        sum += DigitSum((digits.at(i).unicode() - '0') * w);
        w = 3 - w;
    }
    return (10 - sum % 10) % 10;
}

int Mod11Peso(const QString& digits) {
    int sum = 0, w = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * w;
        w = w == 7 ? 2 : w + 1;
    }
    const int c = (11 - sum % 11) % 11;
    // A remainder of 1 gives 10, which is not a single digit.
    return c == 10 ? 0 : c;
}

int Mod10Clsi(const QString& digits) {
    int sum = 0, w = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += DigitSum((digits.at(i).unicode() - '0') * w);
        w = 3 - w;
    }
    return (10 - sum % 10) % 10;
}

int Mod11Isbn(const QString& digits) {
    int sum = 0, w = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits.at(i).unicode() - '0') * w;
        w = w == 10 ? 2 : w + 1;
    }
    // Unlike Mod11Peso, 10 is passed on for the caller to handle.
    return (11 - sum % 11) % 11;
}

int Mod10Msi(const QString& digits) {
    return Mod10Opcc(digits);
}

} // namespace barcode
