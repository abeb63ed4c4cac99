// The program stores the active document's label rotation in every undo record it makes.

#include "tests/app/shell_fixture.h"

#include "app/AppAccessors.h"
#include "app/CMainFrame.h"
#include "app/CQuorviID32App.h"
#include "document/CQuorviID32Doc.h"
#include "view/TUndoAdd.h"

#include <QCoreApplication>

namespace {

class UndoRotationHook : public ShellInstallation {
protected:
    void TearDown() override {
        if (app) app->ExitInstance();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellInstallation::TearDown();
    }
    std::unique_ptr<CQuorviID32App> app;
};

TEST_F(UndoRotationHook, NewRecordsCarryTheActiveDocumentsRotation) {
    app = std::make_unique<CQuorviID32App>();
    app->GetServices().makeSpellChecker = [] { return nullptr; };
    ASSERT_TRUE(app->InitInstance());
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), 0.0f);
    doc->RotateLabel(true);
    ASSERT_NE(doc->GetRotation(), 0.0f);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), doc->GetRotation());

    // Without the main frame nothing is stored, and nothing breaks.
    app->ExitInstance();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetCurrentDocument(), nullptr);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), 0.0f);
}

} // namespace
