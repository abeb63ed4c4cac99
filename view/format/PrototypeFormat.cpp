/*
 * Applies the Formatting bar's commands to the document's prototypes, the objects that supply
 * defaults. TextPrototypes collects those that carry text, and the list functions change the CText
 * entries and pass over the rest. SetFontSize takes the document instead, because it also changes
 * the bar code's font. Fonts are copied out, altered in one field and set back, which keeps their
 * other attributes.
 */
#include "view/format/PrototypeFormat.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CText.h"
#include "view/format/FormatLimits.h"
#include "view/selection/TSelectList.h"

#include <QFontMetricsF>

namespace PrototypeFormat {

std::vector<CLabelObj*> TextPrototypes(const CQuorviID32Doc& document) {
    std::vector<CLabelObj*> list;
    // A missing prototype is left out, so the list holds no null and may be empty.
    for (int kind : {int(kKindText), int(kKindBarCode)})
        if (CLabelObj* prototype = document.GetDefaultObject(kind)) list.push_back(prototype);
    return list;
}

void ApplyFontStyle(const std::vector<CLabelObj*>& list, int code) {
    // The state before any change decides for all: with all bold, bold goes off everywhere.
    TSelectList scratch;
    scratch.AddList(list);
    const int style = scratch.GetCommonFontStyle();
    scratch.RemoveAll();
    // Style 3 counts as both all bold and all italic.
    const bool allBold = style == 2 || style == 3 || style == 9;
    const bool allItalic = style == 1 || style == 3 || style == 7;
    for (CLabelObj* object : list) {
        auto* text = dynamic_cast<CText*>(object);
        if (!text) continue;
        LogFont font = text->GetFont();
        switch (code) {
        case kStyleItalic:
            font.italic = allItalic ? 0 : 1;
            break;
        case kStyleBold:
            font.weight = allBold ? 400 : 700;
            break;
        case kStyleUnderline:
            // Underline and strikeout flip by each object's own flag, unlike bold and italic,
            // which follow the common state.
            font.underline = font.underline ? 0 : 1;
            break;
        case kStyleStrikeout:
            font.strikeOut = font.strikeOut ? 0 : 1;
            break;
        default:
            // Goes on to the next object, so an unknown code sets no font.
            continue;
        }
        text->SetFont(font, false);
    }
}

void ApplyTextAlignment(const std::vector<CLabelObj*>& list, int code) {
    if (code < 0) return;
    // Codes above 2 become 3 before the narrowing to eight bits; 256 would otherwise wrap to 0.
    const quint8 justification = quint8(code <= 2 ? code : 3);
    for (CLabelObj* object : list)
        if (auto* text = dynamic_cast<CText*>(object)) text->SetJustification(justification, false);
}

void SetFontFace(const std::vector<CLabelObj*>& list, const LogFont& face) {
    for (CLabelObj* object : list) {
        auto* text = dynamic_cast<CText*>(object);
        if (!text) continue;
        LogFont font = text->GetFont();
        // Only the name is taken from face, cut to the length a LogFont holds.
        font.faceName = face.faceName.left(LogFont::kMaxFaceLength);
        text->SetFont(font, false);
    }
}

void SetFontSize(const CQuorviID32Doc& document, float points) {
    if (!IsFontSizeInRange(points)) return;
    // Twenty twips make a point, so 12 points give -240; a negative height means character height
    // rather than cell height.
    const int height = RoundToInt(double(points) * 1440.0 / -72.0);
    if (auto* text = dynamic_cast<CText*>(document.GetDefaultObject(kKindText))) {
        LogFont font = text->GetFont();
        font.height = height;
        // The line spacing of the new size, as the selection's size change sets it.
        const QFontMetricsF metrics(FontResolver::FromLogFont(font));
        // The metrics come from the font with its new height already set; measured earlier, the
        // leading would belong to the old size.
        text->SetLeading(RoundToInt(metrics.height() + metrics.leading()), false);
        text->SetFont(font, false);
    }
    if (auto* barCode = dynamic_cast<CBarCode*>(document.GetDefaultObject(kKindBarCode))) {
        LogFont font = barCode->GetFont();
        font.height = height;
        barCode->SetFont(font, false);
    }
}

} // namespace PrototypeFormat
