#pragma once
// Gathers the undo records that an edit pushes, one per object, into one step of the view's stack, so that
// one Undo gives the whole label back.

#include <QString>

#include <functional>

class TUndoStack;

// Runs edit on a scratch stack and pushes what it recorded as one step named name. False (and nothing
// pushed) when edit recorded nothing.
bool RecordAsOneStep(TUndoStack& stack, const QString& name, const std::function<void(TUndoStack&)>& edit);
