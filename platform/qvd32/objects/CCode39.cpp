/*
 * Builds Code 39, extended Code 39 and HIBC symbols, and holds the HIBC linking that CCode128
 * shares. A secondary symbol carries the check character of its primary as a link:
 * HibcSecondaryData finds the primary by id through the host label, computes that character and
 * closes the data with a check of its own. Encode hands the result to zint, then rescales the bars
 * to the set ratio and gap.
 */
#include "qvd32/objects/CCode39.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CCode39, CBarCode, objstream::kSchema)

CCode39::CCode39() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode39::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode39(*this));
}

void CCode39::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, checkDigit);
    Xfer(ar, printCD);
    Xfer(ar, printSS);
    Xfer(ar, startStopChar);
    XferClamped<int>(ar, icgSize, 0, 99);
    Xfer(ar, secondary);
    Xfer(ar, primaryId);
}

// Writes to the three references only when old is an HIBC Code 39 or Code 128; otherwise the
// caller's values stay. The references let CCode128 pass its own fields.
void CCode39::TakeHibcLink(const CLabelObj* old, quint8& type, int& secondary, int& primaryId) {
    if (const auto* c39 = dynamic_cast<const CCode39*>(old); c39 && c39->type == kHIBC) {
        type = kHIBC;
        secondary = c39->secondary;
        primaryId = c39->primaryId;
    } else if (const auto* c128 = dynamic_cast<const CCode128*>(old); c128 && c128->type == CCode128::kHIBC) {
        type = kHIBC;
        secondary = c128->secondary;
        primaryId = c128->primaryId;
    }
}

bool CCode39::Create(const CLabelObj* old) {
    if (!CBarCode::Create(old)) return false;
    CCode39::TakeHibcLink(old, type, secondary, primaryId);
    return true;
}

namespace {
// Primary data of an HIBC Code 39 or Code 128 object, as the symbol encodes it.
bool PrimaryLink(const CLabelObj* self, int primaryId, QChar& link) {
    const auto* label = dynamic_cast<CQVDLabel*>(self->GetHost());
    if (!label || primaryId < 0) return false;
    const auto* primary = dynamic_cast<const CBarCode*>(label->GetObject(primaryId));
    if (!primary) return false;
    // Same sum as the check character in the primary's own HIBC symbol. It is read from the
    // primary's current text, so a change there shows only once the secondary is encoded again.
    const QString data = u'+' + primary->SymbolText(primary->GetLayoutText()).toUpper();
    link = barcode::Mod43(data);
    return !link.isNull();
}
} // namespace

bool CCode39::HibcSecondaryData(const CLabelObj* self, int primaryId, const QString& text, QString& out, int& err) {
    if (text.isEmpty() || !text.at(0).isDigit()) {
        err = 6;
        return false;
    }
    QChar link;
    if (!PrimaryLink(self, primaryId, link)) {
        err = 1;
        return false;
    }
    // The link has to be in place before the check is taken. Primary A11 sums to 53, link A;
    // secondary 05271 then sums to 66 with plus sign and link, check N, giving +05271AN.
    const QString body = u'+' + text.toUpper() + link;
    const QChar check = barcode::Mod43(body);
    if (check.isNull()) {
        err = 1;
        return false;
    }
    out = body + check;
    return true;
}

int CCode39::HintCode() const {
    if (type == kHIBC && secondary) return 5;
    return type;
}

QString CCode39::AutoFit(const QString& text) const {
    // Extended Code 39 (type 1) can encode lower case; the other types cannot.
    return type == 1 ? text : text.toUpper();
}

double CCode39::ModulesPerChar() const {
    return 6 + 3 * ratio + std::max(icgSize, 1);
}

barcode::BarPattern CCode39::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    QString core = text;
    if (type == kHIBC && secondary) {
        QString data;
        if (!HibcSecondaryData(this, primaryId, text, data, pat.error)) return pat;
        req.symbology = BARCODE_CODE39;
        core = data;
    } else if (type == kHIBC) {
        req.symbology = BARCODE_HIBC_39;
        core = u'+' + text.toUpper();
        core += barcode::Mod43(core);
    } else {
        if (type == 0 && barcode::Mod43(text).isNull()) {
            pat.error = 1;
            return pat;
        }
        req.symbology = type == 1 ? BARCODE_EXCODE39 : BARCODE_CODE39;
        req.option2 = checkDigit ? 1 : 0;
    }
    // A primary goes in bare because zint's HIBC mode adds the plus sign and check itself. A
    // secondary uses plain Code 39, so the next line replaces this with the fully composed data.
    req.data = (type == kHIBC ? text.toUpper() : text).toLatin1();
    if (type == kHIBC && secondary) req.data = core.toLatin1();
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) return pat;
    barcode::MakeTwoWidth(pat.elements, ratio, 10, std::max(icgSize, 1));
    QString hr = core;
    // Type 0 only: an extended symbol's check is taken over its expanded character pairs, so Mod43
    // of the text would not match the bars.
    if (type == 0 && checkDigit && printCD) hr += barcode::Mod43(text);
    // For a secondary this drops the check but leaves the link character in the text.
    if (type == kHIBC && !printCD) hr.chop(1);
    pat.hrText = printSS ? QString(QChar(startStopChar)) + hr + QChar(startStopChar) : hr;
    return pat;
}
