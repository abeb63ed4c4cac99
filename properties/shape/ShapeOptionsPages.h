#pragma once
// The options page of a shape kind (the third page of a shape sheet), or none for a kind without one.

class CPropInterface;

CPropInterface* CreateShapeOptionsPage(int shapeKind);
