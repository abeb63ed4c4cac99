/*
 * Builds and shows the context menu for label objects and works out which HIBC item a bar code
 * gets. The free functions turn an object into mask bits: one gives its kind, another looks
 * through the label for a matching secondary bar code. Build turns a mask into a list of popup
 * items, and Track shows that list, so Build has to come first. AddPropertyItem writes to the same
 * list and remembers whether the separator before the property items is already there.
 */
#include "view/CEditMenu.h"

#include "framework/core/object.h"
#include "framework/core/strings.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/selection/TSelectList.h"

#include <QPoint>
#include <QString>

namespace {

constexpr int kIdEditCut = 57635;
constexpr int kIdEditCopy = 57634;
constexpr int kIdEditPaste = 57637;
constexpr int kIdEditDelete = 38951;
constexpr int kIdCreateCustomObject = 333;

struct PropertyItem {
    int bit;
    int commandId;
    // String id of the caption. It usually equals the command id, but the rich text item runs
    // 57470 and takes its caption from 61446.
    unsigned captionId;
};

// In menu order; of the three HIBC items only the first that is set is added.
constexpr PropertyItem kPropertyItems[] = {
    {kEditMenuLayout, 57688, 57688},  {kEditMenuText, 32788, 32788},  {kEditMenuRichText, 57470, 61446},
    {kEditMenuBarCode, 32837, 32837}, {kEditMenuShape, 38832, 38832}, {kEditMenuPicture, 57687, 57687},
};
constexpr PropertyItem kHibcItems[] = {
    {kEditMenuCreateSecondary, 57698, 57698},
    {kEditMenuSelectSecondary, 57699, 57699},
    {kEditMenuSelectPrimary, 57700, 57700},
};

// An HIBC bar code: its type byte, secondary flag and primary id; false for anything else.
bool ReadHibc(const CLabelObj* object, int& secondary, int& primaryId) {
    if (const auto* code = dynamic_cast<const CCode39*>(object); code && code->type == CCode39::kHIBC) {
        secondary = code->secondary;
        primaryId = code->primaryId;
        return true;
    }
    if (const auto* code = dynamic_cast<const CCode128*>(object); code && code->type == CCode128::kHIBC) {
        secondary = code->secondary;
        primaryId = code->primaryId;
        return true;
    }
    return false;
}

// The two must be of the same symbology: a Code 39 is never paired with a Code 128, even when the
// ids match.
bool IsSecondaryOf(const CLabelObj* candidate, const CLabelObj* primary) {
    const bool sameClass = (dynamic_cast<const CCode39*>(candidate) && dynamic_cast<const CCode39*>(primary)) ||
                           (dynamic_cast<const CCode128*>(candidate) && dynamic_cast<const CCode128*>(primary));
    if (!sameClass) return false;
    int secondary = 0;
    int primaryId = -1;
    if (const auto* code = dynamic_cast<const CCode39*>(candidate)) {
        secondary = code->secondary;
        primaryId = code->primaryId;
    } else if (const auto* code128 = dynamic_cast<const CCode128*>(candidate)) {
        secondary = code128->secondary;
        primaryId = code128->primaryId;
    }
    return secondary != 0 && primaryId == primary->GetID();
}

} // namespace

int GetObjectKindMask(const CLabelObj* object) {
    return TSelectList::GetObjectMenuKind(object);
}

// Returns the first match in the label's order. The loop over a group's members does not recurse,
// so it relies on GetAllObjects for nested groups.
CLabelObj* FindHibcSecondary(const CLabelObj* primary, const CQVDLabel& label) {
    int secondary = 0;
    int primaryId = -1;
    if (!ReadHibc(primary, secondary, primaryId)) return nullptr;
    for (CLabelObj* object : label.GetAllLabelObjs()) {
        if (const auto* group = dynamic_cast<const CGroupedObject*>(object)) {
            for (CLabelObj* member : group->GetAllObjects())
                if (IsSecondaryOf(member, primary)) return member;
        } else if (IsSecondaryOf(object, primary)) {
            return object;
        }
    }
    return nullptr;
}

// The search comes before the object's own flag, so a code that another one refers to gets Select
// Secondary even if it is a secondary itself. Example: a primary with id 7 and no partner gives
// 64; once a secondary with primaryId 7 exists, the primary gives 256 and that secondary, with
// nothing referring to it, gives 128.
int GetHibcMenuMask(const CLabelObj* object, const CQVDLabel& label) {
    int secondary = 0;
    int primaryId = -1;
    if (!ReadHibc(object, secondary, primaryId)) return 0;
    if (FindHibcSecondary(object, label)) return kEditMenuSelectSecondary;
    if (secondary != 0) return kEditMenuSelectPrimary;
    return kEditMenuCreateSecondary;
}

CEditMenu::CEditMenu() = default;

CEditMenu::~CEditMenu() = default;

// Example: mask 66 (text 2 + create secondary 64) gives the four edit commands, a separator,
// 32788, 57698, a separator and 333.
bool CEditMenu::Build(int mask) {
    if (popup) return false;
    // The list must exist before the property items are added, because AddPropertyItem does
    // nothing without it.
    popup = std::make_unique<std::vector<fw::PopupItem>>();
    // Without captions of their own: they show the text the commands have in the menus.
    for (const int id : {kIdEditCut, kIdEditCopy, kIdEditPaste, kIdEditDelete})
        popup->push_back(fw::MenuItem(id));
    for (const PropertyItem& item : kPropertyItems)
        if (mask & item.bit) AddPropertyItem(item.commandId, item.captionId);
    for (const PropertyItem& item : kHibcItems) {
        if (mask & item.bit) {
            AddPropertyItem(item.commandId, item.captionId);
            break;
        }
    }
    popup->push_back(fw::MenuSeparator());
    popup->push_back(fw::MenuItem(kIdCreateCustomObject));
    return true;
}

void CEditMenu::AddPropertyItem(int commandId, unsigned captionId) {
    if (!popup) return;
    // Only the first property item brings a separator, so a mask of 0 leaves no empty group
    // behind.
    if (groupStarted == 0) popup->push_back(fw::MenuSeparator());
    popup->push_back(fw::MenuItem(commandId, fw::Str(captionId)));
    groupStarted = 1;
}

// Only the kReturnCommand bit of flags is read. Before Build nothing is shown and the result is 0.
int CEditMenu::Track(unsigned flags, int x, int y, QWidget* /*owner*/) {
    if (!popup) return 0;
    return fw::TrackPopupMenu(*popup, QPoint(x, y), (flags & kReturnCommand) != 0);
}

const std::vector<fw::PopupItem>& CEditMenu::GetItems() const {
    // Static, so the reference returned before Build stays valid after the call.
    static const std::vector<fw::PopupItem> none;
    return popup ? *popup : none;
}
