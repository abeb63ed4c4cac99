// QuorviStudio program entry: the application object runs start-up, the event loop and shutdown.

#include "app/CQuorviID32App.h"
#include "framework/ui/dialogs/message_box.h"
#include "labelstock/wizard/TLabelWizard.h"

#if QUORVI_HAVE_PROOFREAD
#include "proofread/ProofreaderFactory.h"
#endif

#include <QApplication>

int main(int argc, char** argv) {
    // Comes first: Qt needs the application object before any widget is created or the arguments
    // are read.
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorviStudio"));
    QApplication::setOrganizationName(QStringLiteral("ZRW"));
    fw::SetAppTitle(QStringLiteral("QuorviStudio"));

    CQuorviID32App app;
    // The first argument is the program's own name and is dropped.
    app.SetArguments(QApplication::arguments().mid(1));
#if QUORVI_HAVE_PROOFREAD
    // Stores only a factory; no checker is created at this point.
    app.GetServices().makeSpellChecker = [] { return ProofreaderFactory::GetPolarSpellChecker(); };
#endif
    TLabelWizard::EnableForNewDocuments(true);
    app.InstallTerminationHandler();
    // The set-up above has to precede this call, whose result becomes the exit code.
    return app.RunMain();
}
