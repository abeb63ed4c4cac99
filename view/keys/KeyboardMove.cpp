/*
 * Turns an arrow key into a twip offset, applies that offset to the selected objects and records
 * it for undo, with the step size read from and changed in the preferences.
 */
#include "view/keys/KeyboardMove.h"

#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/drag/DragGeometry.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoShift.h"
#include "view/undo/TUndoStack.h"
#include "view/undo/TUndoStrings.h"

#include <QtGlobal>
#include <algorithm>

namespace viewkeys {

int KeyboardStepTwips(int hundredths) {
    // A step of 5 gives 5 / 100 * 1440 = 72 twips. A step of 0 or less counts as 1, whose 14.4
    // twips are rounded to 14.
    return RoundToInt(std::max(hundredths, 1) / 100.0 * 1440.0);
}

QPoint ArrowKeyShift(int key, const TPreferences& preferences) {
    const int x = KeyboardStepTwips(preferences.keyboardStepX);
    const int y = KeyboardStepTwips(preferences.keyboardStepY);
    switch (key) {
    case Qt::Key_Left:
        return {-x, 0};
    case Qt::Key_Right:
        return {x, 0};
    case Qt::Key_Up:
        return {0, y}; // label y grows upward
    case Qt::Key_Down:
        return {0, -y};
    default:
        return {};
    }
}

bool MoveSelectionBy(TSelectList& selection, CQVDLabel& label, TUndoStack& undo, QPoint shift) {
    if (selection.IsEmpty() || shift.isNull()) return false;
    std::vector<int> ids;
    for (CLabelObj* object : selection.GetObjects()) {
        ids.push_back(object->GetID());
        DragGeometry::MoveObject(*object, label.GetLayout(), shift);
    }
    // The record is pushed after the objects have moved; it names them by id and holds one shift
    // for the whole selection.
    undo.Push(std::make_unique<TUndoShift>(std::move(ids), shift, fw::Str(kIdsUndoMove)));
    return true;
}

void ChangeKeyboardSteps(TPreferences& preferences, int delta) {
    preferences.keyboardStepX = std::max(1, preferences.keyboardStepX + delta);
    preferences.keyboardStepY = std::max(1, preferences.keyboardStepY + delta);
}

} // namespace viewkeys
