#pragma once
// The label view's selection: the selected engine objects in stacking order, lowest first.

class TSelectList {
public:
};
