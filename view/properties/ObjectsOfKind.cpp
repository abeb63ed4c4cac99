/*
 * Picks objects out of a selection by kind and builds the secondary bar code that belongs to an
 * HIBC primary. Collecting hands back pointers to the existing objects, whereas making a secondary
 * creates a new object that the caller owns and has to place in a label itself.
 */
#include "view/properties/ObjectsOfKind.h"

#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CText.h"
#include "view/selection/TSelectList.h"

namespace viewprops {
namespace {

constexpr quint16 kKindCode39Object = 0x301;
constexpr quint16 kKindCode128Object = 0x305;
constexpr int kSecondaryOffsetTwips = 1440; // one inch

void AppendObjectsOfKind(const std::vector<CLabelObj*>& objects, int menuKind, std::vector<CLabelObj*>& out) {
    for (CLabelObj* object : objects) {
        // A group is replaced by its members and never listed itself; the recursion does the same
        // for groups inside it.
        if (const auto* group = dynamic_cast<const CGroupedObject*>(object))
            AppendObjectsOfKind(group->GetAllObjects(), menuKind, out);
        else if (TSelectList::GetObjectMenuKind(object) == menuKind)
            out.push_back(object);
    }
}

} // namespace

std::vector<CLabelObj*> CollectObjectsOfKind(const std::vector<CLabelObj*>& objects, int menuKind) {
    std::vector<CLabelObj*> out;
    AppendObjectsOfKind(objects, menuKind, out);
    return out;
}

bool IsHibcPrimary(const CLabelObj* object) {
    // Null fails both casts and so gives false.
    if (const auto* code = dynamic_cast<const CCode39*>(object))
        return code->type == CCode39::kHIBC && !code->secondary;
    if (const auto* code = dynamic_cast<const CCode128*>(object))
        return code->type == CCode128::kHIBC && !code->secondary;
    return false;
}

std::unique_ptr<CLabelObj> MakeSecondaryBarCode(const CLabelObj& primary) {
    const bool code39 = dynamic_cast<const CCode39*>(&primary) != nullptr;
    std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(code39 ? kKindCode39Object : kKindCode128Object);
    auto* text = dynamic_cast<CText*>(object.get());
    // The settings are taken over through CText, so an object that is not a CText, or none at all,
    // ends the attempt.
    if (!text) return nullptr;
    text->Create(&primary);
    // Flag and link are set after Create, so nothing taken from the primary can overwrite them.
    if (auto* code = dynamic_cast<CCode39*>(object.get())) {
        code->secondary = 1;
        code->primaryId = primary.GetID();
    } else if (auto* code128 = dynamic_cast<CCode128*>(object.get())) {
        code128->secondary = 1;
        code128->primaryId = primary.GetID();
    } else {
        return nullptr;
    }
    const QPoint at = primary.GetPosition();
    // Subtracting moves it down, as y grows upwards: a primary at (2000, 5000) puts the secondary
    // at (3440, 3560).
    object->SetPosition(at.x() + kSecondaryOffsetTwips, at.y() - kSecondaryOffsetTwips);
    return object;
}

} // namespace viewprops
