/*
 * Implements a fixed-size MaxiCode symbol: the setters and Serialize keep the fields within range,
 * and Encode turns them and the text into a zint request. The size methods treat the whole symbol
 * as one module of constant dimensions, so the text does not affect its size. Errors travel back
 * in the pattern's error field.
 */
#include "qvd32/objects/CMaxiCode.h"

#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

FW_IMPLEMENT_SERIAL(CMaxiCode, C2DBarCode, objstream::kSchema)

CMaxiCode::CMaxiCode() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CMaxiCode::Clone() const {
    return std::unique_ptr<CLabelObj>(new CMaxiCode(*this));
}

void CMaxiCode::SetMode(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_MODE : mode) = std::clamp<short>(v, 2, 6);
}

void CMaxiCode::SetCountryCode(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_COUNTRYCODE : countryCode) = std::clamp<short>(v, 1, 999);
}

void CMaxiCode::SetServiceClass(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_SERVICECLASS : serviceClass) = std::clamp<short>(v, 1, 999);
}

// The code is stored before it is checked, so false can still mean a changed field; only a code
// longer than nine characters leaves the old one in place.
bool CMaxiCode::SetPostalCode(const QString& code, bool toDefaults) {
    if (code.size() > kMaxPostalCode) return false;
    (toDefaults ? DEFAULT_POSTALCODE : postalCode) = code;
    if (mode == 2) {
        for (QChar c : code)
            if (!c.isDigit()) return false;
        return true;
    }
    if (mode == 3) {
        if (code.size() > 6) return false;
        for (QChar c : code)
            if (!(c.isDigit() || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u' ')) return false;
        return true;
    }
    return code.isEmpty();
}

void CMaxiCode::SetQuietZones(bool on, bool toDefaults) {
    quint8& f = toDefaults ? DEFAULT_FLAGS : flags;
    f = on ? (f | kQuietZones) : (f & ~kQuietZones);
}

// One module stands for the whole symbol, so ModuleSizeTwips must return the full width and
// height.
QSize CMaxiCode::EstimateSymbolModules(const QString&) const {
    return QSize(1, 1);
}

QSizeF CMaxiCode::ModuleSizeTwips() const {
    return QSizeF(kWidthTwips, kHeightTwips);
}

void CMaxiCode::FitToRect(const TwRect& r) {
    SetEffectiveOrigin(QPoint(r.left, r.top)); // fixed size: only the position follows
}

void CMaxiCode::Serialize(fw::Archive& ar) {
    using namespace objstream;
    C2DBarCode::Serialize(ar);
    XferClamped<short>(ar, mode, 2, 6);
    XferClamped<short>(ar, countryCode, 1, 999);
    XferClamped<short>(ar, serviceClass, 1, 999);
    Xfer(ar, postalCode);
    // Loaded data bypasses SetPostalCode, so its length limit is applied again here.
    if (ar.IsLoading()) postalCode.truncate(kMaxPostalCode);
}

int CMaxiCode::HintCode() const {
    return mode == 4 ? 57 : 56;
}

barcode::BarPattern CMaxiCode::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_MAXICODE;
    req.vector = true;
    // No quiet zones from zint: they would shrink the symbol inside its fixed 25.4 mm; the fixed frame
    // already keeps more than the one module ISO 16023 asks for blank around it.
    if (mode == 2 || mode == 3) {
        if (postalCode.isEmpty()) {
            pat.error = 1;
            return pat;
        }
        // The postal code's characters, not the mode field, choose between zint modes 2 and 3.
        req.option1 = barcode::AllDigits(postalCode) ? 2 : 3;
        // Country and service class are padded to three digits because the primary message has
        // fixed positions: 152382802 with 840 and 1 gives 152382802840001.
        req.primary =
            (postalCode.toUpper() + QString::asprintf("%03d%03d", int(countryCode), int(serviceClass))).toLatin1();
    } else {
        req.option1 = 4;
    }
    req.data = text.toUtf8();
    return barcode::MatrixFromZint(req);
}
