/*
 * Sizes, encodes and stores a PDF417 symbol. EstimateSymbolModules approximates the column and row
 * counts without calling zint, FitModules turns a requested symbol size into module dimensions,
 * and Encode builds real symbols to find the best shape. The fields are public, so several limits
 * enforced by the setters are applied again where the values are used.
 */
#include "qvd32/objects/CPDF.h"

#include "qvd32/barcode/ZintEncoder.h"
#include "qvd32/objects/ObjectStream.h"

#include <zint.h>

#include <cmath>

FW_IMPLEMENT_SERIAL(CPDF, C2DBarCode, objstream::kSchema)

namespace {
constexpr short kMaxPdfModule = 2540; // 1 inch
}

CPDF::CPDF() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CPDF::Clone() const {
    return std::unique_ptr<CLabelObj>(new CPDF(*this));
}

void CPDF::SetCompressionMode(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_COMPRESSIONMODE : compressionMode) = std::clamp<short>(v, 0, 4);
}

void CPDF::SetSecurityLevel(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_SECURITYLEVEL : securityLevel) = std::clamp<short>(v, 0, 9);
}

void CPDF::SetModuleWidth(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_MODULEWIDTH : moduleWidth) = std::clamp<short>(v, 1, kMaxPdfModule);
}

void CPDF::SetModuleHeight(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_MODULEHEIGHT : moduleHeight) = std::clamp<short>(v, 1, kMaxPdfModule);
}

void CPDF::SetMaxRows(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_MAXROWS : maxRows) = std::clamp<short>(v, 3, 90);
}

void CPDF::SetMaxColumns(short v, bool toDefaults) {
    (toDefaults ? DEFAULT_MAXCOLUMNS : maxColumns) = std::clamp<short>(v, 1, 30);
}

void CPDF::SetAspectRatio(float v, bool toDefaults) {
    (toDefaults ? DEFAULT_ASPECTRATIO : aspectRatio) = std::clamp(v, 0.05f, 1000.0f);
}

void CPDF::SetQuietZones(bool on, bool toDefaults) {
    quint8& f = toDefaults ? DEFAULT_FLAGS : flags;
    f = on ? (f | kQuietZones) : (f & ~kQuietZones);
}

QSize CPDF::EstimateSymbolModules(const QString& data) const {
    const int columns = std::clamp<int>(maxColumns, 1, 30);
    // Levels 0 to 8 cost 2 to 512 error-correction codewords; level 9 means automatic and is
    // estimated as 8, the same as level 2.
    const int ecc = securityLevel >= 0 && securityLevel <= 8 ? (2 << securityLevel) : 8;
    // About 1.8 characters per codeword, plus one for the length: 17 characters at level 9 give 10
    // + 1 + 8 = 19, which makes 5 rows in 4 columns.
    const int codewords = int(std::ceil(data.size() / 1.8)) + 1 + ecc;
    const int rows = std::clamp((codewords + columns - 1) / columns, 3, std::clamp<int>(maxRows, 3, 90));
    // Start, stop and the two row indicators take 69 modules of the width, so 4 data columns give
    // 137.
    return QSize(17 * columns + 69, rows);
}

QSizeF CPDF::ModuleSizeTwips() const {
    return QSizeF(ModuleUnitsToTwips(moduleWidth), ModuleUnitsToTwips(moduleHeight));
}

void CPDF::FitModules(QSizeF s) {
    // Twips become hundredths of a millimetre and are shared among the modules. Rounding down
    // keeps the symbol inside the requested size unless the minimum of 1 applies: 1440 twips over
    // 137 modules is 18.5, stored as 18.
    const double w = s.width() * 2540.0 / 1440.0 / m_symbolModules.width();
    const double h = s.height() * 2540.0 / 1440.0 / m_symbolModules.height();
    moduleWidth = short(std::clamp(std::floor(w), 1.0, double(kMaxPdfModule)));
    moduleHeight = short(std::clamp(std::floor(h), 1.0, double(kMaxPdfModule)));
}

double CPDF::QuietZoneModules() const {
    // Two module widths on every side; the object's flag or the preference turns it on.
    return (flags & kQuietZones) || GetQuietZone() ? 2.0 : 0.0;
}

void CPDF::Serialize(fw::Archive& ar) {
    using namespace objstream;
    C2DBarCode::Serialize(ar);
    XferEnum<short>(ar, compressionMode, 0, 4, 0);
    XferEnum<short>(ar, securityLevel, 0, 9, 9);
    XferClamped<short>(ar, moduleWidth, 1, kMaxPdfModule);
    XferClamped<short>(ar, moduleHeight, 1, kMaxPdfModule);
    XferClamped<short>(ar, maxRows, 3, 90);
    XferClamped<short>(ar, maxColumns, 1, 30);
    XferClamped(ar, aspectRatio, 0.05f, 1000.0f);
    // The loaded fields change the symbol size, so the layout must be redone.
    if (ar.IsLoading()) Layout(nullptr);
}

int CPDF::HintCode() const {
    static const int kHints[] = {55, 54, 24, 52, 53};
    return kHints[std::clamp<int>(compressionMode, 0, 4)];
}

barcode::BarPattern CPDF::Encode(const QString& text) const {
    barcode::BarPattern pat;
    if (text.isEmpty()) {
        pat.error = 5;
        return pat;
    }
    if (compressionMode == 4 && !barcode::AllDigits(text)) {
        pat.error = 1;
        return pat;
    }
    if (compressionMode == 2)
        for (QChar c : text)
            if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t' && c != u'\n' && c != u'\r')) {
                pat.error = 1;
                return pat;
            }
    barcode::ZintRequest req;
    req.symbology = BARCODE_PDF417;
    // For level 9, -1 lets zint choose the level from the amount of data.
    req.option1 = securityLevel >= 0 && securityLevel <= 8 ? securityLevel : -1;
    req.data = text.toUtf8();
    // The column count whose symbol comes nearest to the aspect ratio within the row limit.
    const int rowLimit = std::clamp<int>(maxRows, 3, 90);
    double best = -1;
    int lastError = 0;
    for (int columns = 1; columns <= std::clamp<int>(maxColumns, 1, 30); ++columns) {
        req.option2 = columns;
        barcode::BarPattern candidate = barcode::MatrixFromZint(req);
        if (!candidate.IsValid() || candidate.rows > rowLimit) {
            // A symbol with too many rows reports 0, a failed one its own code; the last rejection
            // is returned if no column count fits.
            lastError = candidate.IsValid() ? 0 : candidate.error;
            continue;
        }
        const double ratio = (candidate.rows * double(moduleHeight)) / (candidate.cols * double(moduleWidth));
        // The logarithm makes twice as tall and half as tall equally distant from the target; a
        // plain difference would favour flat symbols.
        const double distance = std::abs(std::log(ratio / std::max(0.05f, aspectRatio)));
        // On a tie the smaller column count stays; a negative best means nothing has been accepted
        // yet.
        if (best < 0 || distance < best) {
            best = distance;
            pat = std::move(candidate);
        }
    }
    if (best < 0) pat.error = lastError;
    return pat;
}
