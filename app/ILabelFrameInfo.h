#pragma once
// What the status bar asks of the active label window: its zoom, printer, current layer and rotation.
// Each answer is written into its out-parameter.

#include <QString>

class ILabelFrameInfo {
public:
    virtual ~ILabelFrameInfo() = default;
    virtual void GetZoom(float& zoom) = 0;
    virtual void GetPrintOption(QString& printer) = 0;
    virtual void GetLayerName(QString& layer) = 0;
    virtual void GetRotation(int& degrees) = 0; // whole degrees
};
