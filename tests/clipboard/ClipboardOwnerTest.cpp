// The running program's one clipboard of label objects: it keeps its copy while the system clipboard holds
// what it offered, and lets it go when another program puts something there.

#include "document/clipboard/TClipboard.h"

#include "app/AppAccessors.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "tests/support/ProgramTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

// Starts the program, copies a text object through the main frame's clipboard, then overwrites the
// system clipboard and pastes. Each look at the stored copy comes after processEvents, so
// clipboard notifications still queued are handled before the check.
class ClipboardOwnerTest : public testsupport::ProgramTest {};

TEST_F(ClipboardOwnerTest, TheProgramsCopyLastsUntilAnotherProgramTakesTheClipboard) {
    ASSERT_TRUE(StartProgram());
    TClipboard* clipboard = GetClipboard();
    ASSERT_TRUE(clipboard) << "the main frame lends its clipboard";
    CQVDLabel label;
    auto source = std::make_unique<CDataSource>();
    source->SetData(QStringLiteral("ours"));
    std::unique_ptr<CLabelObj> text = CObjectFactory::CreateLabelObj(kKindText);
    CLabelObj* raw = text.get();
    // The label takes over both the object and its source here, so raw has to be fetched before
    // the move.
    label.AddObject(std::move(text), std::move(source));

    clipboard->Copy(label, {raw});
    QCoreApplication::processEvents();
    EXPECT_EQ(clipboard->GetCopiedLabel().GetAllLabelObjs().size(), 1u) << "our own copy does not drop itself";
    EXPECT_TRUE(clipboard->CanPaste());

    auto* other = new QMimeData;
    other->setText(QStringLiteral("theirs"));
    // The system clipboard takes ownership of other, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(other);
    QCoreApplication::processEvents();
    EXPECT_TRUE(clipboard->GetCopiedLabel().GetAllLabelObjs().empty());
    std::vector<CLabelObj*> pasted;
    // With the stored copy gone, the paste has to read the system clipboard; a stale copy would
    // give "ours".
    clipboard->Paste(label, pasted);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(label.GetDataSource(pasted[0])->GetCurrentData(), QStringLiteral("theirs"));
    EndProgram();
}
