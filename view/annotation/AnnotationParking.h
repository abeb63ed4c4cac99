#pragma once
// What annotation mode changes in a label, kept by the label's document while the mode is on: every layer
// but the annotation layer switched off, the master layer's objects parked on a hidden layer of their own,
// the annotation marks cleared so the annotation objects can be edited. Unpark puts it all back, marking
// what lies on the annotation layer as annotation. The document also unparks around saving, so a label saved
// in the mode reopens with nothing hidden.

#include <QString>

#include <utility>
#include <vector>

class CLabelObj;
class CQVDLabel;

class AnnotationParking {
public:
    static inline const QString kModeLayerName = QStringLiteral("Annotation Mode");

    bool IsParked() const { return parkingLayer_ >= 0; }
    int ParkingLayer() const { return parkingLayer_; }
    void Park(CQVDLabel& label);
    void Unpark(CQVDLabel& label);

private:
    static std::vector<CLabelObj*> EveryObject(const CQVDLabel& label);

    int parkingLayer_ = -1;
    std::vector<std::pair<int, bool>> layerStates_; // layer id, active before
    QString annotationLayerName_;
};
