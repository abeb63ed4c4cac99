/*
 * Builds Code 128, GS1-128 and HIBC symbols. Encode first applies the character mask and the
 * optional modulo 43 character, then takes one path by type: HIBC and GS1 data go to zint, plain
 * data to zint or to EncodeCode128. A secondary HIBC symbol gets its data from
 * CCode39::HibcSecondaryData, which reads the primary object on the same label. The printed text
 * is built beside the bars, not read back from them.
 */
#include "qvd32/objects/CCode128.h"

#include "qvd32/barcode/CheckDigits.h"
#include "qvd32/barcode/Code128Encoder.h"
#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CCode128, CBarCode, objstream::kSchema)

CCode128::CCode128() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode128::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode128(*this));
}

void CCode128::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, subset, 0, 3, 0);
    XferEnum<quint8>(ar, encodingMask, 0, 3, 0);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, checkDigit);
    Xfer(ar, printCD);
    Xfer(ar, printSS);
    Xfer(ar, startStopChar);
    Xfer(ar, secondary);
    Xfer(ar, primaryId);
}

bool CCode128::Create(const CLabelObj* old) {
    if (!CBarCode::Create(old)) return false;
    CCode39::TakeHibcLink(old, type, secondary, primaryId);
    return true;
}

namespace {
bool HasFnc(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= CDataObject::FNC1 && c.unicode() <= CDataObject::FNC4) return true;
    return false;
}

QString WithoutFnc(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.unicode() < CDataObject::FNC1 || c.unicode() > CDataObject::FNC4) out += c;
    return out;
}

// Mask 0 accepts everything, 1 digits, 2 digits and letters, 3 letters. FNC characters pass
// whatever the mask.
bool MatchesMask(const QString& s, int mask) {
    for (QChar c : s) {
        if (c.unicode() >= CDataObject::FNC1 && c.unicode() <= CDataObject::FNC4) continue;
        const bool digit = c >= u'0' && c <= u'9';
        const bool alpha = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (mask == 1 && !digit) return false;
        if (mask == 2 && !digit && !alpha) return false;
        if (mask == 3 && !alpha) return false;
    }
    return true;
}

// SSCC-18 and SCC-14 helpers: "00" + 17 digits and "01" + 13 digits get their AI and check digit.
QString Gs1Data(const QString& text) {
    if (barcode::AllDigits(text)) {
        if (text.size() == 19 && text.startsWith(u"00"))
            return QStringLiteral("(00)") + text.mid(2) + QChar(u'0' + barcode::Mod10Uss(text.mid(2)));
        if (text.size() == 15 && text.startsWith(u"01"))
            return QStringLiteral("(01)") + text.mid(2) + QChar(u'0' + barcode::Mod10Uss(text.mid(2)));
    }
    // Data of 16 or 20 digits, which has room for its check digit already, passes as is, and so
    // does text with parentheses.
    return text;
}
} // namespace

int CCode128::HintCode() const {
    // These two codes match those CCode39::HintCode gives for HIBC.
    if (type == kHIBC) return secondary ? 5 : 2;
    if (type == 1) return 4;
    static const int kSubsetHints[] = {3, 6, 7, 8};
    return kSubsetHints[std::min<int>(subset, 3)];
}

QString CCode128::AutoFit(const QString& text) const {
    if (type != 0 || (subset != 3 && encodingMask != 1)) return text;
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c.unicode() == FNC1) out += c;
    // Subset C packs digits in pairs, so 12345 becomes 012345.
    if (subset == 3 && barcode::DigitsOnly(out).size() % 2) out.prepend(u'0');
    return out;
}

barcode::BarPattern CCode128::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    // Tested before the check character is added, because that can be a letter even when the mask
    // allows digits only.
    if (!MatchesMask(text, encodingMask)) {
        pat.error = 1;
        return pat;
    }
    QString data = text;
    if (checkDigit) {
        // FNC characters have no modulo 43 value. The HIBC and GS1 branches encode text, not data,
        // so this character reaches only plain Code 128 bars.
        const QChar c = barcode::Mod43(WithoutFnc(text));
        if (c.isNull()) {
            pat.error = 1;
            return pat;
        }
        data += c;
    }
    barcode::ZintRequest req;
    QString hr = WithoutFnc(data);
    if (type == kHIBC && secondary) {
        QString composed;
        if (!CCode39::HibcSecondaryData(this, primaryId, text, composed, pat.error)) return pat;
        req.symbology = BARCODE_CODE128;
        req.data = composed.toLatin1();
        hr = composed;
    } else if (type == kHIBC) {
        req.symbology = BARCODE_HIBC_128;
        // zint adds the plus sign and the check character to the bars; hr repeats them for
        // printing.
        req.data = text.toUpper().toLatin1();
        hr = u'+' + text.toUpper();
        hr += barcode::Mod43(hr);
    } else if (type == 1) {
        req.symbology = BARCODE_GS1_128;
        req.inputMode = GS1_MODE | GS1PARENS_MODE;
        // In GS1 mode zint places the FNC1 separators itself from the parenthesised AIs, so those
        // in the text are dropped.
        req.data = Gs1Data(WithoutFnc(text)).toLatin1();
        hr = Gs1Data(WithoutFnc(text));
    } else if (subset == 1 || subset == 3 || HasFnc(data)) {
        if (!barcode::EncodeCode128(data, subset == 0 ? 2 : subset, pat.elements)) {
            pat.error = 3;
            return pat;
        }
        pat.hrText = printSS ? QChar(startStopChar) + hr + QChar(startStopChar) : hr;
        return pat;
    } else {
        req.symbology = subset == 2 ? BARCODE_CODE128B : BARCODE_CODE128;
        bool latin1 = true;
        // toLatin1 would turn characters above 0xFF into question marks and encode them without an
        // error.
        for (QChar c : data)
            if (c.unicode() > 0xFF) latin1 = false;
        if (!latin1) {
            pat.error = subset == 0 ? 1 : 3;
            return pat;
        }
        req.inputMode = DATA_MODE;
        req.data = data.toLatin1();
    }
    pat = barcode::LinearFromZint(req);
    if (!pat.IsValid()) {
        if (subset != 0 && type == 0) pat.error = 3;
        return pat;
    }
    if (checkDigit && !printCD && type == 0) hr.chop(1);
    // Only the text loses the check character; the bars keep it. An HIBC secondary prints its link
    // and check whatever printCD says.
    if (type == kHIBC && !secondary && !printCD) hr.chop(1);
    pat.hrText = printSS ? QChar(startStopChar) + hr + QChar(startStopChar) : hr;
    return pat;
}
