#pragma once
// The object context menu of the label view: Cut, Copy, Paste and Delete, then the property items of the
// kinds that the mask names, then Create Custom Object. One menu lives for one right click.

#include "framework/ui/commands/popup_menu.h"

#include <memory>
#include <vector>

class CLabelObj;
class CQVDLabel;
class QWidget;

// The bits that choose the per-kind items, in the order the items appear.
enum EditMenuMask : int {
    kEditMenuLayout = 1,
    kEditMenuText = 2,
    kEditMenuBarCode = 4,
    kEditMenuShape = 8,
    kEditMenuPicture = 16,
    kEditMenuRichText = 32,
    kEditMenuCreateSecondary = 64,
    kEditMenuSelectPrimary = 128,
    kEditMenuSelectSecondary = 256,
};

// The kind bit of one object (2, 4, 8, 16 or 32), 0 for a group or an unknown kind. A bar code is a text
// in the engine, so the text bit asks for the exact class.
int GetObjectKindMask(const CLabelObj* object);

// The HIBC item of an HIBC Code 39 or Code 128: Select Secondary when the label holds its secondary,
// Select Primary when it is a secondary itself, else Create Secondary; 0 for any other object.
int GetHibcMenuMask(const CLabelObj* object, const CQVDLabel& label);
// The secondary bar code that refers to an HIBC primary (groups searched at every depth), or null.
CLabelObj* FindHibcSecondary(const CLabelObj* primary, const CQVDLabel& label);

class CEditMenu {
public:
    // Track's flag that returns the chosen command instead of running it.
    static constexpr unsigned kReturnCommand = 0x0100;

    CEditMenu();
    virtual ~CEditMenu();
    CEditMenu(const CEditMenu&) = delete;
    CEditMenu& operator=(const CEditMenu&) = delete;

    // False when the menu was built already (nothing changes).
    bool Build(int mask);
    void AddPropertyItem(int commandId, unsigned captionId);
    // Shows the menu at a screen point. The chosen command runs through the command routing once the
    // current event is handled, unless kReturnCommand is given. The chosen id, 0 for none.
    int Track(unsigned flags, int x, int y, QWidget* owner);

    // The items as built; empty before Build.
    const std::vector<fw::PopupItem>& GetItems() const;

private:
    std::unique_ptr<std::vector<fw::PopupItem>> popup;
    unsigned char groupStarted = 0;
};
