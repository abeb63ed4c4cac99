/*
 * Encodes Postnet through zint's linear pattern, then shortens the bars that are light in zint's
 * top row, so that both bar heights survive. The shape is set to linear on construction and again
 * after Serialize, and Encode strips quiet zones and readable text.
 */
#include "qvd32/objects/CPostnet.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CPostnet, CBarCode, objstream::kSchema)

CPostnet::CPostnet() {
    shape = kLinear;
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CPostnet::Clone() const {
    return std::unique_ptr<CLabelObj>(new CPostnet(*this));
}

void CPostnet::Serialize(fw::Archive& ar) {
    CBarCode::Serialize(ar);
    // Overrides whatever shape the base class has just read.
    shape = kLinear;
}

int CPostnet::HintCode() const {
    return 22;
}

QString CPostnet::AutoFit(const QString& text) const {
    return barcode::DigitsOnly(text);
}

barcode::BarPattern CPostnet::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (const int error = barcode::DigitsError(text); error >= 0) {
        pat.error = error;
        return pat;
    }
    if (text.size() != 5 && text.size() != 9 && text.size() != 11) {
        pat.error = 0;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_POSTNET;
    req.data = text.toLatin1();
    barcode::ZintResult r;
    pat = barcode::LinearFromZint(req, &r, -1);
    if (!pat.IsValid()) return pat;
    // The last row holds every bar; the first row only the tall ones.
    int col = 0;
    for (qsizetype i = 0; i < r.width && !r.Dark(r.rows - 1, int(i)); ++i)
        ++col;
    for (barcode::BarElement& e : pat.elements) {
        // Short bars start 60% down: 0.05 of 0.125 inch is 40% of the height.
        if (e.bar && r.rows > 1 && !r.Dark(0, col)) e.top = 1.0 - 0.05 / 0.125;
        // Spaces advance the column too, keeping it aligned with zint's grid.
        col += int(e.width);
    }
    pat.quietLeft = pat.quietRight = 0;
    pat.hrText.clear();
    return pat;
}
