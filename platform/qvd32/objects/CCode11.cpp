/*
 * Encodes digits and hyphens as Code 11. zint computes the check digits that go into the bars,
 * while Code11Check computes them again for the printed text, so both have to follow the same
 * weights. AutoFit strips other characters from the data.
 */
#include "qvd32/objects/CCode11.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CCode11, CBarCode, objstream::kSchema)

CCode11::CCode11() {
    // Laid out here because a virtual call from CBarCode's constructor could not reach this
    // class's Encode.
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode11::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode11(*this));
}

void CCode11::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, checkDigit, 0, 1, 1);
    Xfer(ar, printCD);
    XferEnum<quint8>(ar, type, 0, 1, 0);
    XferClamped<int>(ar, icgSize, 0, 99);
}

namespace {
int Code11Value(QChar c) {
    return c == u'-' ? 10 : c.unicode() - u'0';
}

// Weights run from 1 to maxWeight starting at the right, then restart. 123-45 with limit 10 sums
// to 71, remainder 5; 123-455 with limit 9 sums to 101, remainder 2.
QChar Code11Check(const QString& data, int maxWeight) {
    int sum = 0, w = 1;
    for (qsizetype i = data.size() - 1; i >= 0; --i) {
        sum += Code11Value(data.at(i)) * w;
        w = w == maxWeight ? 1 : w + 1;
    }
    const int v = sum % 11;
    return v == 10 ? QChar(u'-') : QChar(u'0' + v);
}
} // namespace

int CCode11::HintCode() const {
    return 20;
}

QString CCode11::AutoFit(const QString& text) const {
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c == u'-') out += c;
    return out;
}

double CCode11::ModulesPerChar() const {
    return 4 + (type == 1 ? 2.0 : 3.0) + std::max(icgSize, 1);
}

barcode::BarPattern CCode11::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_CODE11;
    // For zint, 1 means one check digit and 0 means two.
    req.option2 = checkDigit == 0 ? 1 : 0;
    req.data = text.toLatin1();
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) return pat;
    barcode::MakeTwoWidth(pat.elements, type == 1 ? 2.0 : 3.0, 6, std::max(icgSize, 1));
    QString hr = text;
    if (printCD) {
        const QChar c = Code11Check(text, 10);
        hr += c;
        if (checkDigit == 1) hr += Code11Check(text + c, 9);
    }
    pat.hrText = hr;
    return pat;
}
