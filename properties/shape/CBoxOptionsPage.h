#pragma once
// What the Rectangle, Rounded Rectangle and Ellipse Options pages share: the width and height of the shape's
// box in the document's units. The size is written only when both are known, so that shapes which disagreed
// on one of them keep their own boxes.

#include "properties/CPropInterface.h"

class CBoxOptionsPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr int IDC_WIDTH = 1008;
    static constexpr int IDC_HEIGHT = 1009;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    float width;
    float height;

protected:
    // absoluteHeight: the height is shown without its sign (the Rectangle page).
    CBoxOptionsPage(unsigned templateId, const QString& title, int widthCaption, int heightCaption,
                    bool absoluteHeight);

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    // The largest width or height the page accepts, in the document's units.
    virtual float MaxExtent() const;
    // The rounded rectangle's corner boxes go below the size.
    virtual void AddExtraControls(class QGridLayout&) {}
    static int DocumentUnits();

private:
    int widthCaption_;
    int heightCaption_;
    bool absoluteHeight_;
};
