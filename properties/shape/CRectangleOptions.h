#pragma once
// "Rectangle Options": the rectangle's width and height, each up to 1000 inches in the document's units.

#include "properties/shape/CBoxOptionsPage.h"

class CRectangleOptions : public CBoxOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1555;
    CRectangleOptions();

protected:
    float MaxExtent() const override;
};
