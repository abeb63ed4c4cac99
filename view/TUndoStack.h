#pragma once
// The label view's undo stack: newest record first, no depth limit.

class TUndoStack {
public:
};
