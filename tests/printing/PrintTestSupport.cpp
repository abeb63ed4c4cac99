#include "PrintTestSupport.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "framework/ui/docview/doc_template.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "qvdaxprint/QvdPrintModule.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace printtest {

namespace {

using ScriptFunction = int (*)(void*, CQVDLabel*, PrintOptions*, int);
using SetPrintScriptFunction = void (*)(ScriptFunction, void*);
using SpellCheckerCallsFunction = int (*)();

void FillLabel(CQuorviID32Doc& doc) {
    CQVDLabel& label = doc.GetLabel();
    CLabelLayout layout;
    layout.SetPageSize({2880, 1440});
    layout.SetMargins(0, 0);
    layout.SetLabelSize(2880, 1440);
    layout.SetNumAcrossDown(1, 1);
    layout.SetRepeatSize(2880, 1440);
    label.SetLayout(&layout);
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

LabelWindow::LabelWindow() {
    template_ = std::make_unique<fw::DocTemplate>(
        129, [] { return new CQuorviID32Doc; }, [] { return new CChildFrame; },
        [](fw::Document* document, QWidget* parent) { return new CQuorviID32View(document, parent); });
    doc_ = new CQuorviID32Doc;
    FillLabel(*doc_);
    frame_ = dynamic_cast<CChildFrame*>(template_->CreateNewFrame(doc_));
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    frame_->resize(420, 300);
    frame_->show();
    QApplication::processEvents();
    template_->InitialUpdateFrame(frame_, doc_, false);
    QApplication::processEvents();
}

LabelWindow::~LabelWindow() {
    delete frame_;
    delete doc_;
}

CQuorviID32View& LabelWindow::View() const {
    return *frame_->GetLabelView();
}

PrintInstallation::PrintInstallation(Module module) {
    const QString root = dir_.path();
    const QString registry = QDir(root).filePath(QStringLiteral("registry.ini"));
    QFile file(registry);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n");
    file.write(QStringLiteral("\"InstallRoot\"=\"%1\"\n").arg(root).toUtf8());
    file.write("\"Language\"=hex:09,04\n");
    file.close();
    fw::reg::OverrideForTests(registry);

    const QString target = QDir(root).filePath(QString::fromLatin1(kPrintModuleFileName));
    if (module == Module::kScripted) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVI_SCRIPTED_PRINT_MODULE), target));
        // The test's own handle of the module the view loads: the script is installed through it.
        module_ = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(module_, nullptr) << dlerror();
        auto setScript = module_ ? reinterpret_cast<SetPrintScriptFunction>(dlsym(module_, "SetPrintScript")) : nullptr;
        EXPECT_NE(setScript, nullptr);
        if (setScript) setScript(&PrintInstallation::RunScript, this);
    } else if (module == Module::kExportless) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVI_EXPORTLESS_PRINT_MODULE), target));
    }

    services_.preferences = [this] { return &preferences; };
    InstallAppServices(&services_);
}

PrintInstallation::~PrintInstallation() {
    InstallAppServices(nullptr);
    fw::reg::OverrideForTests(QString());
    if (module_) {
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
    return calls ? calls() : -1;
}

int PrintInstallation::RunScript(void* context, CQVDLabel* label, PrintOptions* options, int interactive) {
    auto* self = static_cast<PrintInstallation*>(context);
    ++self->calls_;
    return self->script_ ? self->script_(*label, *options, interactive) : 1;
}

} // namespace printtest
