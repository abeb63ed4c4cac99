// The label fingerprint of the undo tests, built into this test program as well.
#include "tests/undo/LabelFingerprint.cpp"
