// A print module that lacks "QVD_Print": the program must refuse it as corrupt.

class IProofreader;

extern "C" __attribute__((visibility("default"))) void SetSpellChecker(IProofreader*) {}
