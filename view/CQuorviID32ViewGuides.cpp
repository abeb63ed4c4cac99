// The guide and grid commands of the Options menu, the Grid Settings and Place Guides dialogs, and the
// Stepping Guide dialog after a guide is dropped in stepping mode. Guides and grid are saved with the
// document, so every change marks it modified (closing would otherwise lose them without a question);
// none of them is an undo step.

#include "view/CQuorviID32View.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/message_box.h"
#include "view/guides/CGridSettingsDlg.h"
#include "view/guides/CPlaceGuidesDlg.h"
#include "view/guides/CStepGuideDlg.h"
#include "view/guides/GuidesStringIds.h"
#include "view/guides/TGuide.h"

namespace {

// Each id gets a command handler and an update handler in RegisterGuideCommands. The command
// repeats the tests that enable its menu item, so it does nothing if it arrives while the item
// should be disabled.
constexpr int kIdOptionsSnapToGuides = 38828;
constexpr int kIdOptionsLockGuides = 38829;
constexpr int kIdOptionsClearGuides = 38830;
constexpr int kIdOptionsPlaceGuides = 38831;
constexpr int kIdOptionsGuideSingle = 38833;
constexpr int kIdOptionsGuideStepping = 38834;
constexpr int kIdOptionsSnapToGrid = 38835;
constexpr int kIdOptionsDisplayGrid = 38836;
constexpr int kIdOptionsGridSettings = 38837;

// The message text takes the number placed first and the number asked for second, so 7 of 10
// guides is passed as 7, 10.
void ReportGuidesCapped(int placed, int asked) {
    fw::AfxMessageBox(fw::Msg{kIdpGuidesCapped,
                              fw::FormatMessage(kIdpGuidesCapped, {QString::number(placed), QString::number(asked)})},
                      fw::MB_OK | fw::MB_ICONEXCLAMATION);
}

} // namespace

// The handlers capture the view and ask for the document again on every call, so they never hold a
// stale document pointer and must cope with a null one.
void CQuorviID32View::RegisterGuideCommands() {
    // A flag of the document toggled by a command: disabled in a print-only document, checked while set.
    auto toggle = [this](int id, bool (CQuorviID32Doc::*get)() const, void (CQuorviID32Doc::*set)(bool)) {
        // The accessor pointers are captured by value because the handler outlives this call and
        // its local lambda.
        OnCommand(id, [this, get, set] {
            CQuorviID32Doc* doc = GetDocument();
            if (!doc || IsPrintOnlyDocument()) return;
            (doc->*set)(!(doc->*get)());
            doc->SetModifiedFlag(true);
        });
        OnUpdate(id, [this, get](fw::CmdUI& ui) {
            CQuorviID32Doc* doc = GetDocument();
            ui.Enable(doc && !IsPrintOnlyDocument());
            // The null test comes first, so the getter is never called without a document. A
            // print-only document shows the item unchecked even when the flag is set.
            ui.SetCheck(doc && !IsPrintOnlyDocument() && (doc->*get)() ? 1 : 0);
        });
    };
    toggle(kIdOptionsSnapToGuides, &CQuorviID32Doc::GetSnapToGuides, &CQuorviID32Doc::SetSnapToGuides);
    toggle(kIdOptionsLockGuides, &CQuorviID32Doc::GetLockGuides, &CQuorviID32Doc::SetLockGuides);

    OnCommand(kIdOptionsClearGuides, [this] {
        CQuorviID32Doc* doc = GetDocument();
        // With no guides to clear it returns early, so the document isn't marked modified for
        // nothing.
        if (!doc || IsPrintOnlyDocument() || doc->GetGuides().isEmpty()) return;
        doc->ClearGuides();
        doc->SetModifiedFlag(true);
        update();
    });
    OnUpdate(kIdOptionsClearGuides, [this](fw::CmdUI& ui) {
        CQuorviID32Doc* doc = GetDocument();
        ui.Enable(doc && !IsPrintOnlyDocument() && !doc->GetGuides().isEmpty());
    });

    OnCommand(kIdOptionsPlaceGuides, [this] {
        CQuorviID32Doc* doc = GetDocument();
        if (!doc || IsPrintOnlyDocument()) return;
        CPlaceGuidesDlg dialog(doc->GetUnits());
        if (dialog.DoModal() != fw::IDOK) return;
        // Counted before placing, because the dialog may clear the existing guides first and the
        // old count would then be lost.
        const qsizetype before = doc->GetGuides().size();
        bool capped = false;
        const int added = dialog.PlaceGuides(*doc, &capped);
        // Clearing can change the label even when nothing is added: with 3 guides before and 0
        // added, the document is marked and repainted. With 0 before and 0 added it is only
        // repainted.
        if (added > 0 || dialog.clearFirst) {
            if (added > 0 || before > 0) doc->SetModifiedFlag(true);
            update();
        }
        if (capped) ReportGuidesCapped(added, int(dialog.horizontalCount + dialog.verticalCount));
    });
    OnUpdate(kIdOptionsPlaceGuides, [this](fw::CmdUI& ui) { ui.Enable(GetDocument() && !IsPrintOnlyDocument()); });

    // Mode 0 is single and mode 1 is stepping. The two items act as a radio pair: each is checked
    // while its mode is current.
    for (const int mode : {0, 1}) {
        const int id = mode == 0 ? kIdOptionsGuideSingle : kIdOptionsGuideStepping;
        OnCommand(id, [this, mode] {
            CQuorviID32Doc* doc = GetDocument();
            // Choosing the mode already in force changes nothing, so it must not mark the
            // document.
            if (!doc || IsPrintOnlyDocument() || doc->GetGuidePlacementMode() == mode) return;
            doc->SetGuidePlacementMode(mode);
            doc->SetModifiedFlag(true);
        });
        OnUpdate(id, [this, mode](fw::CmdUI& ui) {
            CQuorviID32Doc* doc = GetDocument();
            ui.Enable(doc && !IsPrintOnlyDocument());
            ui.SetCheck(doc && !IsPrintOnlyDocument() && doc->GetGuidePlacementMode() == mode ? 1 : 0);
        });
    }

    OnCommand(kIdOptionsSnapToGrid, [this] {
        CQuorviID32Doc* doc = GetDocument();
        if (!doc || IsPrintOnlyDocument()) return;
        // GetGrid gives access to the document's own grid, so this flips the setting in place.
        doc->GetGrid().snap = !doc->GetGrid().snap;
        doc->SetModifiedFlag(true);
    });
    OnUpdate(kIdOptionsSnapToGrid, [this](fw::CmdUI& ui) {
        CQuorviID32Doc* doc = GetDocument();
        ui.Enable(doc && !IsPrintOnlyDocument());
        ui.SetCheck(doc && !IsPrintOnlyDocument() && doc->GetGrid().snap ? 1 : 0);
    });

    // Display Grid and Grid Settings only change how the label is shown, so a print-only document has them too.
    OnCommand(kIdOptionsDisplayGrid, [this] {
        CQuorviID32Doc* doc = GetDocument();
        if (!doc) return;
        doc->GetGrid().display = !doc->GetGrid().display;
        // A print-only document still switches its grid on screen but isn't marked, so the change
        // alone raises no question about saving on close.
        if (!IsPrintOnlyDocument()) doc->SetModifiedFlag(true);
        update();
    });
    OnUpdate(kIdOptionsDisplayGrid, [this](fw::CmdUI& ui) {
        CQuorviID32Doc* doc = GetDocument();
        ui.Enable(doc != nullptr);
        ui.SetCheck(doc && doc->GetGrid().display ? 1 : 0);
    });

    OnCommand(kIdOptionsGridSettings, [this] {
        CQuorviID32Doc* doc = GetDocument();
        if (!doc) return;
        CGridSettingsDlg dialog(doc->GetUnits());
        dialog.SetFromGrid(doc->GetGrid());
        if (dialog.DoModal() != fw::IDOK) return;
        // The grid is written only after OK; Cancel returns above and leaves it as it was.
        dialog.GetToGrid(doc->GetGrid());
        if (!IsPrintOnlyDocument()) doc->SetModifiedFlag(true);
        update();
    });
    OnUpdate(kIdOptionsGridSettings, [this](fw::CmdUI& ui) { ui.Enable(GetDocument() != nullptr); });
}

// The guide is read after the modal dialog closes, so the reference must stay valid while it is
// open. At 1440 twips to the inch, a horizontal guide at -2880 starts the steps at 2 inches, and a
// vertical one at 1440 starts them at 1 inch.
void CQuorviID32View::StepGuidesFrom(const TGuide& guide) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    CStepGuideDlg dialog;
    if (dialog.DoModal() != fw::IDOK) return;
    // In inches from the label's top or left edge: a horizontal guide's position grows upward.
    const float start = TwipsToUnits(guide.vertical ? guide.position : -guide.position, kUnitInches);
    const int placed = dialog.PlaceGuides(*doc, start, guide.vertical);
    doc->SetModifiedFlag(true);
    update();
    // There is no capped flag here; a shortfall against the requested count is what triggers the
    // message.
    if (placed < dialog.count) ReportGuidesCapped(placed, dialog.count);
}
