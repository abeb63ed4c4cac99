/*
 * Reads and writes an object's two colours through one interface, choosing the member by the
 * object's class. The setters first call the matching getter to learn whether the kind has such a
 * colour, then resolve the default colour through the document's prototype, and only then write. A
 * false result therefore means that the object was left unchanged.
 */
#include "view/format/ObjectColors.h"

#include "document/CQuorviID32Doc.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"

namespace {

// The prototype whose colour stands in for the default colour of object.
const CLabelObj* ColourPrototypeOf(const CLabelObj& object, const CQuorviID32Doc* document) {
    // Without a document there is no prototype, so the default colour cannot be resolved; other
    // colours do not need one.
    if (!document) return nullptr;
    if (dynamic_cast<const CBarCode*>(&object)) return document->GetDefaultObject(kKindBarCode);
    if (dynamic_cast<const CText*>(&object)) return document->GetDefaultObject(kKindText);
    if (dynamic_cast<const CImage*>(&object)) return document->GetDefaultObject(kKindPicture);
    // Shapes have a prototype for each shape kind, found by combining the general shape code with
    // the kind.
    if (const auto* shape = dynamic_cast<const CShape*>(&object))
        return document->GetDefaultObject(int(kKindShape) | shape->GetShapeKind());
    return nullptr;
}

// colour, or the same member of the prototype for the default colour; false when there is no prototype.
bool ResolveColour(Colour colour, const CLabelObj& object, const CQuorviID32Doc* document, bool fore, Colour& out) {
    if (colour != ObjectColors::kDefaultColour) {
        out = colour;
        return true;
    }
    const CLabelObj* prototype = ColourPrototypeOf(object, document);
    // The prototype is read with the same getter as the object, so fore and back stay matched. The
    // colour found is stored as a plain value, and a later change of the prototype does not reach
    // the object.
    return prototype && (fore ? ObjectColors::GetFore(*prototype, out) : ObjectColors::GetBack(*prototype, out));
}

} // namespace

namespace ObjectColors {

bool SetFore(CLabelObj& object, Colour colour, const CQuorviID32Doc* document) {
    Colour value = 0;
    // The value from GetFore serves only as a test of the kind; ResolveColour overwrites it when
    // it succeeds.
    if (!GetFore(object, value) || !ResolveColour(colour, object, document, true, value)) return false;
    if (auto* barCode = dynamic_cast<CBarCode*>(&object)) {
        barCode->barColor = value;
    } else if (auto* text = dynamic_cast<CText*>(&object)) {
        text->SetFillColor(value, false);
    } else if (auto* picture = dynamic_cast<CImage*>(&object)) {
        picture->SetFillColor(value, false);
    } else if (auto* shape = dynamic_cast<CShape*>(&object)) {
        shape->SetColor(value, false);
        // A colour on a hollow shape would not show: it becomes solid.
        if (shape->fillPattern == CShape::kHollow) shape->SetFillPattern(CShape::kSolid, false);
    }
    return true;
}

bool SetBack(CLabelObj& object, Colour colour, const CQuorviID32Doc* document) {
    Colour value = 0;
    // Pictures stop here, since GetBack knows no background for them.
    if (!GetBack(object, value) || !ResolveColour(colour, object, document, false, value)) return false;
    if (auto* barCode = dynamic_cast<CBarCode*>(&object))
        barCode->spaceColor = value;
    else if (auto* text = dynamic_cast<CText*>(&object))
        text->SetBkColor(value, false);
    else if (auto* shape = dynamic_cast<CShape*>(&object))
        shape->SetBkColor(value, false);
    else
        return false;
    return true;
}

// A kind added here needs a branch in SetFore too; otherwise the setter would return true without
// changing anything.
bool GetFore(const CLabelObj& object, Colour& out) {
    if (const auto* barCode = dynamic_cast<const CBarCode*>(&object)) {
        out = barCode->barColor;
        return true;
    }
    if (const auto* text = dynamic_cast<const CText*>(&object)) {
        out = text->GetFillColor();
        return true;
    }
    if (const auto* picture = dynamic_cast<const CImage*>(&object)) {
        out = picture->GetFillColor();
        return true;
    }
    if (const auto* shape = dynamic_cast<const CShape*>(&object)) {
        out = shape->color;
        return true;
    }
    return false;
}

// Leaves out untouched when the kind has no background.
bool GetBack(const CLabelObj& object, Colour& out) {
    if (const auto* barCode = dynamic_cast<const CBarCode*>(&object)) {
        out = barCode->spaceColor;
        return true;
    }
    if (const auto* text = dynamic_cast<const CText*>(&object)) {
        out = text->GetBkColor();
        return true;
    }
    if (const auto* shape = dynamic_cast<const CShape*>(&object)) {
        out = shape->bkColor;
        return true;
    }
    return false;
}

} // namespace ObjectColors
