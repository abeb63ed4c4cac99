/*
 * Sizes, stores and encodes Data Matrix symbols. Module size is held in 1/100 mm and converted to
 * twips for layout, while FitModules goes the other way when a target size is given. The setters
 * and the loader keep values within the same limits, so the rest of the code can rely on them.
 * Encode passes the text to Zint and takes neither the data format nor the ECC value into account.
 */
#include "qvd32/objects/CDataMatrix.h"

#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

#include <cmath>

FW_IMPLEMENT_SERIAL(CDataMatrix, C2DBarCode, objstream::kSchema)

namespace {
constexpr qint32 kMaxDataMatrixModule = 2540;
}

bool CDataMatrix::IsValidEcc(int ecc) {
    return ecc == 0 || ecc == 40 || ecc == 80 || ecc == 100 || ecc == 140 || ecc == 200;
}

CDataMatrix::CDataMatrix() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CDataMatrix::Clone() const {
    return std::unique_ptr<CLabelObj>(new CDataMatrix(*this));
}

// With toDefaults set, the value goes to the class-wide default that objects created later start
// from, and this object stays unchanged.
void CDataMatrix::SetDataFormat(int v, bool toDefaults) {
    (toDefaults ? DEFAULT_DATAFORMAT : dataFormat) = std::clamp(v, 1, 6);
}

void CDataMatrix::SetEccValue(int v, bool toDefaults) {
    // An unlisted value is ignored rather than clamped, since the permitted values are not a
    // continuous range.
    if (IsValidEcc(v)) (toDefaults ? DEFAULT_ECCVALUE : eccValue) = v;
}

void CDataMatrix::SetModuleSize(qint32 v, bool toDefaults) {
    (toDefaults ? DEFAULT_MODULESIZE : moduleSize) = std::clamp<qint32>(v, 1, kMaxDataMatrixModule);
}

// Picks the smallest square that holds one codeword per character: 9 characters exceed the 8 of
// size 14, so the answer is 16 x 16. It is only an estimate, as Data Matrix packs two digits into
// one codeword.
QSize CDataMatrix::EstimateSymbolModules(const QString& data) const {
    // Square ECC 200 symbols and the data codewords each holds (one per character).
    static const int kSizes[][2] = {{10, 3},   {12, 5},   {14, 8},    {16, 12},    {18, 18},    {20, 22},
                                    {22, 30},  {24, 36},  {26, 44},   {32, 62},    {36, 86},    {40, 114},
                                    {44, 144}, {48, 174}, {52, 204},  {64, 280},   {72, 368},   {80, 456},
                                    {88, 576}, {96, 696}, {104, 816}, {120, 1050}, {132, 1304}, {144, 1558}};
    for (const auto& s : kSizes)
        if (data.size() <= s[1]) return QSize(s[0], s[0]);
    return QSize(144, 144);
}

QSizeF CDataMatrix::ModuleSizeTwips() const {
    const double tw = ModuleUnitsToTwips(moduleSize);
    return QSizeF(tw, tw);
}

// Converts twips to 1/100 mm per module and takes the tighter direction, rounded down so the
// symbol stays inside the box unless the minimum of 1 applies. A 720 twip square with 10 modules
// gives 1270 / 10 = 127. The symbol's module counts must be non-zero beforehand.
void CDataMatrix::FitModules(QSizeF s) {
    const double w = s.width() * 2540.0 / 1440.0 / m_symbolModules.width();
    const double h = s.height() * 2540.0 / 1440.0 / m_symbolModules.height();
    moduleSize = qint32(std::clamp(std::floor(std::min(w, h)), 1.0, double(kMaxDataMatrixModule)));
}

double CDataMatrix::QuietZoneModules() const {
    // One module on every side when quiet zones are shown.
    return GetQuietZone() ? 1.0 : 0.0;
}

void CDataMatrix::Serialize(fw::Archive& ar) {
    using namespace objstream;
    C2DBarCode::Serialize(ar);
    XferClamped(ar, dataFormat, 1, 6);
    Xfer(ar, eccValue);
    XferClamped<qint32>(ar, moduleSize, 1, kMaxDataMatrixModule);
    Xfer(ar, standardAscii);
    // Stored data may hold any integer here, so an unknown ECC value falls back to 200 after
    // loading.
    if (ar.IsLoading() && !IsValidEcc(eccValue)) eccValue = 200;
}

int CDataMatrix::HintCode() const {
    switch (dataFormat) {
    case 1:
        return 58;
    case 2:
        return 59;
    case 3:
        return 61;
    case 4:
        return 60;
    case 5:
        return 62;
    case 6:
        return 63;
    default:
        return 44;
    }
}

barcode::BarPattern CDataMatrix::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    barcode::ZintRequest req;
    req.symbology = BARCODE_DATAMATRIX;
    // Restricts Zint to square symbols, in line with the square sizes of the estimate.
    req.option3 = DM_SQUARE;
    if (standardAscii) {
        for (QChar c : text)
            if (c.unicode() > 127) {
                pat.error = 1;
                return pat;
            }
        req.inputMode = DATA_MODE;
        req.data = text.toLatin1();
    } else {
        req.data = text.toUtf8();
    }
    return barcode::MatrixFromZint(req);
}
