// A stand-in print module for the program's tests: QVD_Print hands its arguments to the script the test
// installed with SetPrintScript (through its own handle of this module), so the test decides what a print
// does and sees what the program handed over.

class CQVDLabel;
class IProofreader;
struct PrintOptions;

namespace {

using PrintScript = int (*)(void* context, CQVDLabel* label, PrintOptions* options, int interactive);

PrintScript g_script = nullptr;
void* g_context = nullptr;
int g_checkerCalls = 0;

} // namespace

extern "C" {

__attribute__((visibility("default"))) void SetPrintScript(PrintScript script, void* context) {
    g_script = script;
    g_context = context;
    g_checkerCalls = 0;
}

__attribute__((visibility("default"))) int SpellCheckerCalls() {
    return g_checkerCalls;
}

__attribute__((visibility("default"))) void SetSpellChecker(IProofreader*) {
    ++g_checkerCalls;
}

__attribute__((visibility("default"))) int QVD_Print(CQVDLabel* label, PrintOptions* options, int interactive) {
    return g_script ? g_script(g_context, label, options, interactive) : 0;
}
}
