/*
 * Encodes a single letter A to E as a facing identification mark. Zint checks and draws the
 * symbol, but the element list is then rebuilt from the raw result row. AutoFit trims and
 * upper-cases the text, and Encode accepts lower case by itself as well.
 */
#include "qvd32/objects/CFIM.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CFIM, CBarCode, objstream::kSchema)

CFIM::CFIM() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CFIM::Clone() const {
    return std::unique_ptr<CLabelObj>(new CFIM(*this));
}

int CFIM::HintCode() const {
    return 23;
}

QString CFIM::AutoFit(const QString& text) const {
    return text.trimmed().toUpper();
}

barcode::BarPattern CFIM::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    if (text.size() != 1) {
        pat.error = 0;
        return pat;
    }
    const QChar c = text.at(0).toUpper();
    if (c < u'A' || c > u'E') {
        pat.error = 1;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_FIM;
    req.data = QString(c).toLatin1();
    barcode::ZintResult r;
    // The raw result is requested too, because the rebuild below reads its modules.
    pat = barcode::LinearFromZint(req, &r);
    if (!pat.IsValid()) return pat;
    // The nine bar positions from the first to the last, as in the result row (leading positions
    // without a bar count: FIM E starts with a space).
    pat.elements.clear();
    // Turns the row into runs of equal colour: dark, light, light, dark becomes widths 1, 2, 1.
    // The inner loop advances the column by at least one each time, so the outer loop needs no
    // step.
    for (int col = 0; col < r.width;) {
        const bool dark = r.Dark(0, col);
        int run = 0;
        while (col < r.width && r.Dark(0, col) == dark) {
            ++run;
            ++col;
        }
        barcode::BarElement e;
        e.width = run;
        e.bar = dark;
        pat.elements.push_back(e);
    }
    // The mark carries no printed text and adds no quiet zone to its width.
    pat.quietLeft = pat.quietRight = 0;
    pat.hrText.clear();
    return pat;
}
