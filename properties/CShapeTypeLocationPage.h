#pragma once
// The Location page of shapes, also the only page of a selection of objects of different kinds: position
// (a new position may move the object to another label cell), layer, print flag and replication.

#include "properties/CLocationPageBase.h"

class CShapeTypeLocationPage : public CLocationPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1552;

    CShapeTypeLocationPage();
};
