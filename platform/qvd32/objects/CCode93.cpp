/*
 * Encodes label text as Code 93 by handing it to Zint as Latin-1 bytes and keeping the text itself
 * as the human-readable line. Empty text yields error 5 and a character outside ASCII error 1,
 * both before Zint is called.
 */
#include "qvd32/objects/CCode93.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CCode93, CBarCode, objstream::kSchema)

CCode93::CCode93() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode93::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode93(*this));
}

int CCode93::HintCode() const {
    return 21;
}

barcode::BarPattern CCode93::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_CODE93;
    req.data = text.toLatin1();
    // The two encodings agree only for pure ASCII: "é" is one byte in Latin-1 but two in UTF-8, so
    // the comparison fails.
    if (text.toLatin1() != text.toUtf8()) {
        pat.error = 1;
        return pat;
    }
    pat = barcode::LinearFromZint(req);
    if (pat.IsValid()) pat.hrText = text;
    return pat;
}
