/*
 * Runs the welcome screen as a modal dialog and turns its result into one action: a template
 * opened as a new document, a new label, or an existing document. The enableWizards preference is
 * shared with the rest of the program, so it is held at 0 meanwhile and put back on both the
 * normal and the exception path.
 */
#include "labelstock/welcome/WelcomeCommand.h"

#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/welcome/CWelcomeScreen.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/CQuorviID32View.h"

namespace {

// Puts the stock on the label of the window made for the new document.
void ApplyStockToActiveLabel(CMainFrame& frame, const CAnnotationLayout& stock) {
    // Without an active window, or with a view of another kind, document ends up null and the
    // stock is not applied.
    fw::ChildFrame* child = frame.MDIGetActive();
    auto* view = child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
    CQuorviID32Doc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    CQVDLabel& label = document->GetLabel();
    // GetLayout gives a reference, so this writes into the document's own label.
    label.GetLayout() = stock;
    stock.CopyToLabel(label);
    view->UpdateScrollSizes();
    view->update();
}

} // namespace

int RunWelcomeScreen(CMainFrame& frame) {
    TPreferences& preferences = frame.GetPreferences();
    const int32_t enableWizards = preferences.enableWizards;
    preferences.enableWizards = 0;
    CWelcomeScreen screen(preferences.showWelcomeScreen != 0, &frame);
    int result = 0;
    try {
        result = screen.DoModal();
        fw::App* app = fw::App::Instance();
        if (result == CWelcomeScreen::kFromTemplate && !screen.chosenPath.isEmpty()) {
            frame.OpenAsNewDocument(screen.chosenPath);
        } else if (result == CWelcomeScreen::kNewDocument && app) {
            // A blank label may start the new-label wizard; a stock from the library never does.
            if (!screen.chosenLayout) preferences.enableWizards = enableWizards;
            // Must come before the stock step, which finds the new document through the frame's
            // active window.
            app->OnCmdMsg(fw::ID_FILE_NEW, nullptr, QVariant());
            if (screen.chosenLayout) ApplyStockToActiveLabel(frame, *screen.chosenLayout);
        } else if (result == CWelcomeScreen::kOpenDocument && app && !screen.chosenPath.isEmpty()) {
            app->OpenDocumentFile(screen.chosenPath);
        }
    } catch (...) {
        // Put back before rethrowing, or the wizards would stay off; showWelcomeScreen keeps its
        // old value here.
        preferences.enableWizards = enableWizards;
        throw;
    }
    preferences.enableWizards = enableWizards;
    // Stored the other way round: doNotShow true gives 0. A cancelled screen gets here too.
    preferences.showWelcomeScreen = screen.doNotShow ? 0 : 1;
    return result;
}
