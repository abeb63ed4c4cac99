/*
 * Records the z order of each object in the label and, on undo, takes each one out and adds it
 * again with its old z.
 */
#include "view/undo/TUndoPush.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

TUndoPush::TUndoPush(const CQVDLabel& label, const QString& description) : TUndoOpID(-1, description) {
    for (const CLabelObj* obj : label.GetAllLabelObjs()) {
        ids_.push_back(obj->GetID());
        zOrders_.push_back(obj->GetZ());
    }
}

void TUndoPush::Undo(CQVDLabel& label) {
    // Both lists share an index; objects gone since are skipped, and objects added since keep
    // their z.
    for (size_t i = 0; i < ids_.size(); ++i) {
        std::unique_ptr<CLabelObj> obj = label.RemoveObject(ids_[i]);
        if (!obj) continue;
        obj->SetZ(zOrders_[i]);
        ReAddObject(label, std::move(obj));
    }
}
