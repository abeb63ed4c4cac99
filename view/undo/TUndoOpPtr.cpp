#include "view/undo/TUndoOpPtr.h"

#include "qvd32/objects/CLabelObj.h"

TUndoOpPtr::TUndoOpPtr(std::unique_ptr<CLabelObj> object, const QString& description)
    : TUndoOp(description), object_(std::move(object)) {}

TUndoOpPtr::~TUndoOpPtr() = default;

void TUndoOpPtr::Discard() {
    // A group taken out of the label owns its members at every depth and frees them with itself.
    object_.reset();
}
