#pragma once
// What the printing tests share: a label window on a small label, a private installation folder whose
// print module is the scripted stand-in (or another module, or none), and the script that decides what a
// print does.

#include "tests/support/LabelWindow.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

class CQVDLabel;
struct PrintOptions;

namespace printtest {

// A label window on a new document with a 2 x 1 inch label holding a text and a Code 128.
class PrintLabelWindow : public testsupport::LabelWindow {
public:
    PrintLabelWindow();
};

// What one call of QVD_Print saw and what it answered.
using PrintScript = std::function<int(CQVDLabel& label, PrintOptions& options, int interactive)>;

// A private installation (registry stand-in pointed at it) and the preferences the program reads.
class PrintInstallation {
public:
    // kStaged: the program's own print module, copied from the staged installation.
    enum class Module { kScripted, kExportless, kNone, kStaged };
    explicit PrintInstallation(Module module = Module::kScripted);
    ~PrintInstallation();
    PrintInstallation(const PrintInstallation&) = delete;
    PrintInstallation& operator=(const PrintInstallation&) = delete;

    QString Root() const { return dir_.path(); }
    // Every print runs the script; calls counts them.
    void SetScript(PrintScript script);
    int Calls() const { return calls_; }
    int SpellCheckerCalls();

    TPreferences preferences;

private:
    static int RunScript(void* context, CQVDLabel* label, PrintOptions* options, int interactive);

    QTemporaryDir dir_;
    AppServices services_;
    void* module_ = nullptr; // the test's own handle (dlopen), so the module outlives the view's unload
    PrintScript script_;
    int calls_ = 0;
};

} // namespace printtest
