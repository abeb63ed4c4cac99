// Printing and scanning from the label view: the print module is loaded for each print and handed the
// label with its print options; the scan runs the engine's scanner without printing.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/CQVDCmdLine.h"
#include "app/TException.h"
#include "app/settings/InstallKey.h"
#include "app/settings/TPreferences.h"
#include "document/CPasswordDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/run_end.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "qvdaxprint/QvdPrintModule.h"
#include "view/print/CScanDlg.h"
#include "view/print/PrintStringIds.h"
#include "view/print/PrintSummaryDlg.h"
#include "view/print/TPrintSummary.h"

#include <QDir>
#include <QLibrary>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kIdFileScanLabels = 38998;
// The program's exit code after a command-line print that did not print and /E ending the program.
constexpr int kExitCodePrintFailed = 1;

// The /H letters' bits and the option bits they stand for (b and o stand for none).
struct OptionLetter {
    uint32_t letterBit;
    int optionBit;
};
constexpr OptionLetter kOptionLetters[] = {
    {0x1, 0x4000},  {0x2, 0x2000}, {0x4, 0x1},      {0x8, 0x4},       {0x10, 0x2},   {0x20, 0x10},
    {0x40, 0},      {0x80, 0x20},  {0x100, 0x8000}, {0x200, 0x10000}, {0x400, 0x40}, {0x800, 0x20000},
    {0x1000, 0x80}, {0x2000, 0x8}, {0x4000, 0},     {0x8000, 0x800},
};

// The print module of the installation folder, loaded for one print and unloaded with this object.
class PrintModule {
public:
    enum Status { kLoaded, kMissing, kInvalid };

    PrintModule() {
        QString folder;
        try {
            folder = GetInstallRoot();
        } catch (const TException&) {
            status_ = kMissing;
            return;
        }
        // By absolute path only: a module found through the library search path is never loaded.
        library_.setFileName(QDir(folder).absoluteFilePath(QString::fromLatin1(kPrintModuleFileName)));
        if (folder.isEmpty() || !library_.load()) {
            status_ = kMissing;
            return;
        }
        print_ = reinterpret_cast<QvdPrintFunction>(library_.resolve(kQvdPrintExport));
        setSpellChecker_ = reinterpret_cast<SetSpellCheckerFunction>(library_.resolve(kSetSpellCheckerExport));
        status_ = print_ && setSpellChecker_ ? kLoaded : kInvalid;
    }
    ~PrintModule() {
        if (library_.isLoaded()) library_.unload();
    }
    PrintModule(const PrintModule&) = delete;
    PrintModule& operator=(const PrintModule&) = delete;

    Status GetStatus() const { return status_; }
    void SetSpellChecker(IProofreader* checker) const { setSpellChecker_(checker); }
    int Print(CQVDLabel* label, PrintOptions* options, int interactive) const {
        return print_(label, options, interactive);
    }

private:
    QLibrary library_;
    Status status_ = kMissing;
    QvdPrintFunction print_ = nullptr;
    SetSpellCheckerFunction setSpellChecker_ = nullptr;
};

// Puts the label back as the user sees it (screen position, then the quarter turns) whatever way the
// print ends. Meanwhile the auto-save waits: the dialogs and the progress of the print run the event loop,
// and a save of the label as it is held here would be turned once more by the save itself.
class LabelPlacementGuard {
public:
    LabelPlacementGuard(CQuorviID32View& view, CQuorviID32Doc& doc, bool unrotate)
        : view_(view), doc_(doc), unrotated_(unrotate) {
        autoSaveHeld_ = view_.IsTimerActive(CQuorviID32View::kAutoSaveTimerId);
        if (autoSaveHeld_) view_.KillTimer(CQuorviID32View::kAutoSaveTimerId);
        if (unrotated_) angle_ = doc_.UnrotateLabel();
        position_ = doc_.GetLabel().GetScreenPos();
        doc_.GetLabel().SetScreenPos(QPoint(0, 0));
    }
    ~LabelPlacementGuard() {
        doc_.GetLabel().SetScreenPos(position_);
        view_.update();
        if (unrotated_) {
            doc_.RerotateLabel(angle_);
            view_.update();
        }
        if (autoSaveHeld_) view_.RestartAutoSaveTimer();
    }
    LabelPlacementGuard(const LabelPlacementGuard&) = delete;
    LabelPlacementGuard& operator=(const LabelPlacementGuard&) = delete;

private:
    CQuorviID32View& view_;
    CQuorviID32Doc& doc_;
    bool unrotated_;
    bool autoSaveHeld_ = false;
    float angle_ = 0.0f;
    QPoint position_;
};

} // namespace

void CQuorviID32View::RegisterPrintCommands() {
    OnCommand(fw::ID_FILE_PRINT, &CQuorviID32View::OnFilePrint);
    OnCommand(kIdFileScanLabels, &CQuorviID32View::OnFileScanLabels);
}

int CQuorviID32View::TranslatePrintOptionLetters(uint32_t letters) {
    if (letters == UINT32_MAX) return -1; // /Hx
    int mask = 0;
    for (const OptionLetter& letter : kOptionLetters)
        if (letters & letter.letterBit) mask |= letter.optionBit;
    return mask;
}

void CQuorviID32View::LoadPrintOptionsFromPrefs(PrintOptions& options) const {
    const TPreferences* prefs = GetPreferences();
    if (!prefs) return;
    if (!commandLinePrintOrder_) options.rowsFirst = prefs->printRowsFirst;
    for (size_t code = 0; code < options.actions.size(); ++code)
        options.actions[code] = prefs->printSummaryActions[code];
    options.minReadableResolution = double(prefs->minReadableResolution);
}

void CQuorviID32View::SavePrintOptionsToPrefs(const PrintOptions& options) const {
    TPreferences* prefs = GetPreferences();
    if (!prefs) return;
    for (size_t code = 0; code < options.actions.size(); ++code)
        prefs->printSummaryActions[code] = options.actions[code];
    // Truncated toward zero; a value beyond the field's range is held at its end rather than wrapped.
    const double resolution = std::trunc(options.minReadableResolution);
    if (std::isnan(resolution))
        prefs->minReadableResolution = 0;
    else
        prefs->minReadableResolution = int32_t(std::clamp(resolution, double(INT32_MIN), double(INT32_MAX)));
}

void CQuorviID32View::OnFilePrint() {
    PrintLabel();
}

bool CQuorviID32View::PrintLabel() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    CQVDLabel& label = doc->GetLabel();

    // The printing password guards a label that has no editing password; a label opened with the printing
    // password (print-only access) was checked when it was opened.
    if (!doc->IsRestrictedAccess() && !label.HasEditPassword() && label.HasPrintPassword()) {
        CPasswordDlg dialog(this);
        if (dialog.DoModal() != fw::IDOK) return false;
        const bool correct = label.CheckPrintPassword(dialog.m_password);
        if (!correct) {
            fw::AfxMessageBox(kIdpPrintPasswordWrong, fw::MB_ICONINFORMATION);
            return false;
        }
    }

    const PrintModule module;
    if (module.GetStatus() == PrintModule::kMissing) {
        fw::AfxMessageBox(kIdpPrintModuleMissing);
        return false;
    }
    if (module.GetStatus() == PrintModule::kInvalid) {
        fw::AfxMessageBox(kIdpPrintModuleInvalid);
        return false;
    }
    module.SetSpellChecker(GetSpellingChecker());

    std::unique_ptr<ScanLabelInfo> scanResult;
    int printed = 0;
    {
        // A termination signal meanwhile stops the print between labels and then ends the program.
        const fw::LongRunScope longRun;
        const LabelPlacementGuard placement(*this, *doc, true);
        // The markup of the page prints with it.
        QByteArray markup;
        if (Inkmark::GetFileData(this, markup)) label.SetMarkupData(markup);

        LoadPrintOptionsFromPrefs(printOptions);
        label.GetPrinterName(printOptions.printerDriver, printOptions.printerDevice, printOptions.printerDisplay);
        printOptions.scanResult = &scanResult;
        printOptions.orientation = label.GetLayout().GetPrintOrientation();
        printOptions.firstPage = label.GetCurPage();
        printOptions.lastPage = label.GetCurPage();

        try {
            printed = module.Print(&label, &printOptions, printInteractive);
        } catch (...) {
            printOptions.scanResult = nullptr;
            throw;
        }
        if (printed) {
            SavePrintOptionsToPrefs(printOptions);
            doc->LoadPrinterFromLabel();
            doc->CreateReferenceIC();
            doc->SetModifiedFlag(true);
            label.GetLayout().SetPrintOrientation(printOptions.orientation);
        }
    }
    if (const int signal = fw::PendingTerminationSignal(); signal != 0) fw::EndRunNow(fw::ExitCodeForSignal(signal));

    if (scanResult && scanResult->HasErrors()) {
        // The report stays until the next print's report, so the viewer can still open it afterwards.
        printSummary_ = std::make_unique<TPrintSummary>();
        printSummary_->Write(scanResult.get(), &label);
        if (!suppressPrintSummary) {
            PrintSummaryDlg dialog(scanResult.get(), printSummary_.get(), this);
            dialog.DoModal();
        }
    }
    scanResult.reset();
    printOptions.scanResult = nullptr;
    return printed != 0;
}

bool CQuorviID32View::PrintFromCommandLine(const CQVDCmdLine& commandLine) {
    if (!commandLine.print) return false;
    if (commandLine.printFirstNumber != -1)
        printOptions.quantity = commandLine.printFirstNumber;
    else if (commandLine.printFlagE)
        // /Pe without a count prints until the merge or database data is used up; the label's default
        // quantity of one would stop it after the first label.
        printOptions.quantity = -1;
    if (commandLine.printSecondNumber != -1) printOptions.copies = commandLine.printSecondNumber;
    printOptions.flagE = commandLine.printFlagE ? 1 : 0;
    printOptions.flagP = commandLine.printFlagP ? 1 : 0;
    printOptions.optionMask = TranslatePrintOptionLetters(commandLine.printOptionLetters);
    printInteractive = commandLine.printInteractive ? 1 : 0;
    // /Q1 gives 0 and lets the summary show; /Q2 (1) and no /Q (-1) keep it away.
    suppressPrintSummary = commandLine.printSummaryMode;
    commandLinePrintOrder_ = commandLine.printOrder != -1;
    bool printed = false;
    try {
        printed = PrintLabel();
    } catch (...) {
        suppressPrintSummary = 0;
        printInteractive = 1;
        commandLinePrintOrder_ = false;
        throw;
    }
    suppressPrintSummary = 0;
    printInteractive = 1;
    commandLinePrintOrder_ = false;
    // A script that prints and ends the program learns from the exit code that nothing was printed.
    if (!printed && commandLine.exitMode >= 0) {
        if (fw::App* app = fw::App::Instance()) app->SetExitCode(kExitCodePrintFailed);
    }
    return printed;
}

void CQuorviID32View::OnFileScanLabels() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    CQVDLabel& label = doc->GetLabel();
    // The scan looks at the label as it prints: unrotated, at the origin.
    const LabelPlacementGuard placement(*this, *doc, true);
    LoadPrintOptionsFromPrefs(printOptions);
    if (!scanSummary) scanSummary = std::make_unique<TPrintSummary>();
    const QSize acrossDown = label.GetLayout().GetNumAcrossDown();
    CScanDlg dialog(this);
    dialog.Init(&doc->GetReferenceDevice(), printOptions, &label, acrossDown.width() * acrossDown.height(),
                scanSummary.get());
    if (dialog.DoModal() == fw::IDOK) SavePrintOptionsToPrefs(dialog.GetOptions());
}
