/*
 * Holds what all undo records share: the creation hook, the class record and the way an object
 * returns to the label. The constructor passes each new record to the hook, if one is set.
 */
#include "view/undo/TUndoOp.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

namespace {

TUndoOp::CreateHook g_createHook = nullptr;

// Records are not framework objects, so no framework object is ever one of them.
bool IsUndoRecord(const fw::Object*) {
    return false;
}

} // namespace

const fw::ClassInfo TUndoOp::classInfo{"TUndoOp", fw::kNoSchema, &fw::Object::classInfo, nullptr, &IsUndoRecord};

TUndoOp::TUndoOp(const QString& description) : description_(description) {
    // The hook runs before the derived part is built, so it may use only this base's own members,
    // such as the rotation.
    if (g_createHook) g_createHook(this);
}

TUndoOp::~TUndoOp() = default;

const fw::ClassInfo& TUndoOp::GetRuntimeClass() const {
    return classInfo;
}

void TUndoOp::SetCreateHook(CreateHook hook) {
    g_createHook = hook;
}

TUndoOp::CreateHook TUndoOp::GetCreateHook() {
    return g_createHook;
}

CLabelObj* TUndoOp::ReAddObject(CQVDLabel& label, std::unique_ptr<CLabelObj> obj) {
    if (!obj) return nullptr;
    CLabelObj* placed = obj.get();
    // Read page and id now: adding the object assigns a new id, and both are written back
    // afterwards through the plain pointer.
    const int page = obj->GetPage();
    const int id = obj->GetID();
    // -1 stands for an object without a data source.
    int dsId = -1;
    if (const auto* data = dynamic_cast<const CDataObject*>(placed))
        dsId = data->GetDataSourceId();
    else if (dynamic_cast<const CGroupedObject*>(placed))
        dsId = 0; // members keep their own bindings
    label.AddObject(std::move(obj), dsId);
    placed->SetPage(page);
    placed->SetID(id);
    return placed;
}
