#pragma once
// "Ellipse Options": the width and height of the ellipse's box, each up to 1000 of the document's units.

#include "properties/shape/CBoxOptionsPage.h"

class CEllipseOptionsPage : public CBoxOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1557;
    CEllipseOptionsPage() : CBoxOptionsPage(IDD, tr("Ellipse Options"), 1240, 1241, false) {}
};
