// The undo tests' account of a whole label, shared here to compare a label before a drag and after its Undo.
#include "../undo/LabelFingerprint.cpp"
