#pragma once
// The arrow keys on a selection: each press moves the selected objects by the keyboard step of the
// preferences (hundredths of an inch) as one "Move" undo step. The keypad's plus and minus change that step.

#include <QPoint>

class CQVDLabel;
class TSelectList;
class TUndoStack;
class TPreferences;

namespace viewkeys {

// A keyboard step of the preferences in twips; a step below one hundredth of an inch counts as one.
int KeyboardStepTwips(int hundredths);
// The page-twips shift (y up) of an arrow key for the preferences' steps; (0, 0) for any other key.
QPoint ArrowKeyShift(int key, const TPreferences& preferences);
// Moves every selected object by the shift and pushes one "Move" record; false when nothing moved.
bool MoveSelectionBy(TSelectList& selection, CQVDLabel& label, TUndoStack& undo, QPoint shift);
// Both keyboard steps change by delta and stay at least 1.
void ChangeKeyboardSteps(TPreferences& preferences, int delta);

} // namespace viewkeys
