/*
 * Turns the Aztec settings into an encoder request and a module size. eccRange decides how
 * eccValue is read, and both EstimateSymbolModules and Encode branch on the pair, so the two
 * values have to change together; SetEcc and Serialize check them with IsValidEcc. A change to the
 * pair shows in the symbol after the next Layout.
 */
#include "qvd32/objects/CAztec.h"

#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

#include <cmath>

FW_IMPLEMENT_SERIAL(CAztec, C2DBarCode, objstream::kSchema)

namespace {
constexpr qint32 kMaxAztecModule = 2540;
}

bool CAztec::IsValidEcc(int range, int ecc) {
    switch (range) {
    case kPercent:
        return ecc >= 0 && ecc <= 99;
    case kCompact:
        return ecc >= 101 && ecc <= 104;
    case kFullRange:
        return ecc >= 201 && ecc <= 232;
    default:
        return false;
    }
}

CAztec::CAztec() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CAztec::Clone() const {
    return std::unique_ptr<CLabelObj>(new CAztec(*this));
}

bool CAztec::SetEcc(int range, int value, bool toDefaults) {
    if (!IsValidEcc(range, value)) return false;
    if (toDefaults) {
        DEFAULT_ECCVALUE = value;
    } else {
        eccRange = range;
        eccValue = value;
    }
    return true;
}

void CAztec::SetModuleSize(qint32 v, bool toDefaults) {
    (toDefaults ? DEFAULT_MODULESIZE : moduleSize) = std::clamp<qint32>(v, 1, kMaxAztecModule);
}

QSize CAztec::EstimateSymbolModules(const QString& data) const {
    int side = 0;
    if (eccRange == kCompact) {
        side = 11 + 4 * (eccValue - 100);
    } else if (eccRange == kFullRange) {
        // A value of 232 means 32 layers: 15 + 128 + 2 * 4 = 151 modules a side.
        const int layers = eccValue - 200;
        side = 15 + 4 * layers + 2 * ((layers + 3) / 8); // reference grid lines
    } else {
        // The guess is 12 characters a layer, rounded up, so 13 characters take 2 layers and a
        // side of 19.
        const int layers = std::clamp(int(data.size() + 11) / 12, 1, 32);
        side = layers <= 4 ? 11 + 4 * layers : 15 + 4 * layers + 2 * ((layers + 3) / 8);
    }
    return QSize(side, side);
}

QSizeF CAztec::ModuleSizeTwips() const {
    const double tw = ModuleUnitsToTwips(moduleSize);
    return QSizeF(tw, tw);
}

void CAztec::FitModules(QSizeF s) {
    const double w = s.width() * 2540.0 / 1440.0 / m_symbolModules.width();
    const double h = s.height() * 2540.0 / 1440.0 / m_symbolModules.height();
    // Rounding down keeps the symbol inside the given size unless the minimum of 1 applies: 19
    // modules across 1000 twips give 92.8 units, stored as 92.
    moduleSize = qint32(std::clamp(std::floor(std::min(w, h)), 1.0, double(kMaxAztecModule)));
}

void CAztec::Serialize(fw::Archive& ar) {
    using namespace objstream;
    C2DBarCode::Serialize(ar);
    Xfer(ar, eccValue);
    Xfer(ar, eccRange);
    XferClamped<qint32>(ar, moduleSize, 1, kMaxAztecModule);
    Xfer(ar, menuSymbol);
    Xfer(ar, dataFormat);
    if (ar.IsLoading()) {
        if (!IsValidEcc(eccRange, eccValue)) {
            eccRange = kPercent;
            eccValue = 23;
        }
        // The base laid the symbol out before these settings were read.
        Layout(nullptr);
    }
}

int CAztec::HintCode() const {
    return 45;
}

barcode::BarPattern CAztec::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_AZTEC;
    if (eccRange == kCompact) {
        req.option2 = eccValue - 100;
    } else if (eccRange == kFullRange) {
        // The encoder numbers the full-range sizes after the four compact ones, so 201 becomes 5
        // and 232 becomes 36.
        req.option2 = eccValue - 196;
    } else {
        // The percentage selects one of four levels: 23 gives level 2, 24 gives 3, and 37 or more
        // gives 4.
        req.option1 = eccValue <= 10 ? 1 : eccValue <= 23 ? 2 : eccValue <= 36 ? 3 : 4;
    }
    if (menuSymbol) req.outputOptions |= READER_INIT;
    req.data = text.toUtf8();
    return barcode::MatrixFromZint(req);
}
