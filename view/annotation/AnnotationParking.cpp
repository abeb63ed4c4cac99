/*
 * Puts a label into a state where its annotation layer alone is worked on, and takes it out again.
 * Park saves what it overwrites in the members and Unpark consumes it, so both calls must get the
 * same label. The id in parkingLayer_ doubles as the mode flag, which makes a second Park or a
 * stray Unpark return at once.
 */
#include "view/annotation/AnnotationParking.h"

#include "qvd32/label/CLayers.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

std::vector<CLabelObj*> AnnotationParking::EveryObject(const CQVDLabel& label) {
    std::vector<CLabelObj*> objects = label.GetAllLabelObjs();
    const std::vector<CLabelObj*> grouped = label.GetGroupedObjs();
    // Members of groups are appended so that Park and Unpark reach them as well.
    objects.insert(objects.end(), grouped.begin(), grouped.end());
    return objects;
}

void AnnotationParking::Park(CQVDLabel& label) {
    if (IsParked()) return;
    CLayers& layers = label.GetLayers();
    // The states are recorded before the parking layer is added, so Unpark never tries to restore
    // a layer it has just removed.
    layerStates_.clear();
    for (int i = 0; i < layers.GetCount(); ++i) {
        const int id = layers.GetAt(i);
        layerStates_.emplace_back(id, layers.IsActive(id));
        layers.ActivateLayer(id, false);
    }
    annotationLayerName_ = layers.GetLayerName(CLayers::kAnnotationLayer);
    // Comes after the loop, which may have switched this layer off along with the others.
    layers.ActivateLayer(CLayers::kAnnotationLayer, true);
    layers.SetLayerName(CLayers::kAnnotationLayer, kModeLayerName);
    layers.m_annotationMode = true;
    // The master layer is always shown, so its objects move to a layer that can be hidden.
    parkingLayer_ = layers.AddLayer();
    layers.ActivateLayer(parkingLayer_, false);
    const int master = layers.GetLayerId(CLayers::m_masterLayerName);
    for (CLabelObj* object : EveryObject(label)) {
        if (object->IsAnnotation()) object->SetAnnotation(false);
        if (object->GetLayerID() == master) object->SetLayerID(parkingLayer_, false);
    }
}

void AnnotationParking::Unpark(CQVDLabel& label) {
    if (!IsParked()) return;
    CLayers& layers = label.GetLayers();
    for (CLabelObj* object : EveryObject(label)) {
        // Decided by layer, not by a remembered mark, so an object added to this layer during the
        // mode becomes annotation too.
        if (object->GetLayerID() == CLayers::kAnnotationLayer) object->SetAnnotation(true);
        if (object->GetLayerID() == parkingLayer_) object->SetLayerID(CLayers::kMasterLayer, false);
    }
    // The objects must have left this layer before it goes.
    layers.RemoveLayer(parkingLayer_);
    parkingLayer_ = -1;
    for (const auto& [id, active] : layerStates_)
        layers.ActivateLayer(id, active);
    layerStates_.clear();
    // A name given to the layer during the mode differs from the mode's name and is kept.
    if (layers.GetLayerName(CLayers::kAnnotationLayer) == kModeLayerName)
        layers.SetLayerName(CLayers::kAnnotationLayer, annotationLayerName_);
    layers.m_annotationMode = false;
}
