/*
 * Sets up what the printing tests run against: a window with a small filled label and a temporary
 * installation holding the chosen print module. The constructor redirects the registry, copies the
 * module and installs the preferences service, and the destructor takes these back. With the
 * scripted module a print calls RunScript through a plain function pointer, with the installation
 * as its context, and the test's script decides the answer. The installation must therefore
 * outlive every print.
 */
#include "PrintTestSupport.h"

#include "tests/support/Installation.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "qvdaxprint/QvdPrintModule.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace printtest {

namespace {

using ScriptFunction = int (*)(void*, CQVDLabel*, PrintOptions*, int);
using SetPrintScriptFunction = void (*)(ScriptFunction, void*);
using SpellCheckerCallsFunction = int (*)();

// The text is added before the bar code, and the prompt tests rely on that order when they take
// object 0 as the text and object 1 as the bar code.
void FillLabel(CQuorviID32Doc& doc) {
    CQVDLabel& label = doc.GetLabel();
    testsupport::SetOneCellLayout(label, QSize(2880, 1440));
    auto text = std::make_unique<CText>();
    text->SetPosition(1600, -150);
    auto textData = std::make_unique<CDataSource>();
    textData->SetData(QStringLiteral("Label"));
    label.AddObject(std::move(text), std::move(textData));
    auto barcode = std::make_unique<CCode128>();
    barcode->SetPosition(150, -800);
    auto barData = std::make_unique<CDataSource>();
    barData->SetData(QStringLiteral("QV123"));
    label.AddObject(std::move(barcode), std::move(barData));
}

} // namespace

PrintLabelWindow::PrintLabelWindow() : testsupport::LabelWindow(QSize(420, 300), &FillLabel) {}

PrintInstallation::PrintInstallation(Module module) {
    const QString root = dir_.path();
    EXPECT_TRUE(testsupport::UseRegistryFile(QDir(root).filePath(QStringLiteral("registry.ini")), root));

    // Each kind of module is copied to this one name. For kNone no branch applies and the folder
    // stays without a module.
    const QString target = QDir(root).filePath(QString::fromLatin1(kPrintModuleFileName));
    if (module == Module::kScripted) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVI_SCRIPTED_PRINT_MODULE), target));
        // The test's own handle of the module the view loads: the script is installed through it.
        module_ = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(module_, nullptr) << dlerror();
        // Loading the same file twice gives the same library, so a script set through this handle
        // also serves the view.
        auto setScript = module_ ? reinterpret_cast<SetPrintScriptFunction>(dlsym(module_, "SetPrintScript")) : nullptr;
        EXPECT_NE(setScript, nullptr);
        if (setScript) setScript(&PrintInstallation::RunScript, this);
    } else if (module == Module::kExportless) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVI_EXPORTLESS_PRINT_MODULE), target));
    } else if (module == Module::kStaged) {
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(QUORVI_STAGE_DIR "/") + QString::fromLatin1(kPrintModuleFileName), target));
    }

    services_.preferences = [this] { return &preferences; };
    InstallAppServices(&services_);
}

PrintInstallation::~PrintInstallation() {
    InstallAppServices(nullptr);
    fw::reg::OverrideForTests(QString());
    if (module_) {
        // The script is taken out before the handle is closed: the view may still keep the module
        // loaded, and it would then hold a pointer to a destroyed object.
        if (auto setScript = reinterpret_cast<SetPrintScriptFunction>(dlsym(module_, "SetPrintScript")))
            setScript(nullptr, nullptr);
        dlclose(module_);
    }
}

void PrintInstallation::SetScript(PrintScript script) {
    script_ = std::move(script);
}

int PrintInstallation::SpellCheckerCalls() {
    auto calls = module_ ? reinterpret_cast<SpellCheckerCallsFunction>(dlsym(module_, "SpellCheckerCalls")) : nullptr;
    // -1 means there is no module to ask, which keeps it apart from 0 calls.
    return calls ? calls() : -1;
}

int PrintInstallation::RunScript(void* context, CQVDLabel* label, PrintOptions* options, int interactive) {
    auto* self = static_cast<PrintInstallation*>(context);
    ++self->calls_;
    // The call is counted even without a script, and the answer is then 1.
    return self->script_ ? self->script_(*label, *options, interactive) : 1;
}

} // namespace printtest
