// View > Annotation Mode on a label with objects on several layers: in the mode only the annotation layer is
// shown and its objects are ordinary; out of it every object is back where it was. Undo switches the mode
// back with the record made on its other side, and a label saved in the mode reopens with nothing hidden.

#include "tests/support/LabelFixture.h"
#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "view/CQuorviID32View.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

constexpr int kCmdAnnotationModeSwitch = 38964;
constexpr int kCmdLayersDialog = 32815;

// Where every object is and how every layer stands: what the mode must give back.
struct LayerPicture {
    std::vector<std::tuple<int, int, bool>> objects; // id, layer, annotation mark
    std::vector<CLayers::LayerRow> layers;
    friend bool operator==(const LayerPicture&, const LayerPicture&) = default;
};

LayerPicture Picture(const CQVDLabel& label) {
    LayerPicture picture;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        picture.objects.emplace_back(object->GetID(), object->GetLayerID(), object->IsAnnotation());
    std::sort(picture.objects.begin(), picture.objects.end());
    picture.layers = label.GetLayers().LoadCheckList();
    return picture;
}

class AnnotationModeTest : public testsupport::ProgramTest {
protected:
    // A box on the master layer, one on the hidden layer "Notes", an outline on the annotation layer.
    bool Start() {
        if (!StartProgram()) return false;
        view_ = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        doc_ = view_ ? view_->GetDocument() : nullptr;
        if (!doc_) return false;
        CQVDLabel& label = doc_->GetLabel();
        label.GetLayout().SetLabelSize(3 * 1440, 2 * 1440);
        const QString notes = QStringLiteral("Notes");
        notesLayer_ = label.GetLayers().AddLayer(&notes);
        label.GetLayers().ActivateLayer(notesLayer_, false);
        masterBox_ = testsupport::AddShape(label, kShapeRectangle, 0, 0, 720, 720);
        notesBox_ = testsupport::AddShape(label, kShapeRectangle, 1440, 0, 720, 720);
        notesBox_->SetLayerID(notesLayer_, false);
        outline_ = testsupport::AddShape(label, kShapeRectangle, 0, 0, 3 * 1440, 2 * 1440);
        outline_->SetLayerID(CLayers::kAnnotationLayer, false);
        outline_->SetAnnotation(true);
        doc_->SetModifiedFlag(false);
        return true;
    }
    bool Run(int id) { return fw::CommandRouter::Instance().Execute(id); }

    CQuorviID32View* view_ = nullptr;
    CQuorviID32Doc* doc_ = nullptr;
    int notesLayer_ = -1;
    CLabelObj* masterBox_ = nullptr;
    CLabelObj* notesBox_ = nullptr;
    CLabelObj* outline_ = nullptr;
};

TEST_F(AnnotationModeTest, InTheModeOnlyAnnotationObjectsShowAndLeavingPutsEveryObjectBack) {
    ASSERT_TRUE(Start());
    const LayerPicture start = Picture(doc_->GetLabel());
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    const CLayers& layers = doc_->GetLabel().GetLayers();
    EXPECT_TRUE(view_->IsAnnotationMode());
    EXPECT_EQ(doc_->GetAnnotationLayerId(), CLayers::kAnnotationLayer);
    EXPECT_EQ(view_->currentLayer, CLayers::kAnnotationLayer);
    EXPECT_EQ(layers.GetLayerName(CLayers::kAnnotationLayer), QStringLiteral("Annotation Mode"));
    // The outline is an ordinary object on the one layer shown; the master's box is parked out of sight.
    EXPECT_FALSE(outline_->IsAnnotation());
    EXPECT_TRUE(layers.IsActive(CLayers::kAnnotationLayer));
    EXPECT_FALSE(layers.IsActive(notesLayer_));
    EXPECT_NE(masterBox_->GetLayerID(), CLayers::kMasterLayer);
    EXPECT_FALSE(layers.IsActive(masterBox_->GetLayerID()));
    // The Layers dialog waits until the mode ends.
    EXPECT_FALSE(Run(kCmdLayersDialog));

    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    EXPECT_FALSE(view_->IsAnnotationMode());
    EXPECT_EQ(Picture(doc_->GetLabel()), start);
    EXPECT_EQ(doc_->GetAnnotationLayerId(), -1);
    EXPECT_EQ(view_->currentLayer, CLayers::kMasterLayer);
    EXPECT_EQ(view_->undoStack.GetCount(), 0);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(AnnotationModeTest, UndoSwitchesTheModeBackWithTheRecordMadeAcrossTheSwitch) {
    ASSERT_TRUE(Start());
    const LayerPicture start = Picture(doc_->GetLabel());
    view_->selection.Select(notesBox_);
    view_->OnEditDelete();
    ASSERT_EQ(view_->undoStack.GetCount(), 1);
    const LayerPicture deleted = Picture(doc_->GetLabel());

    // Switched twice with no edit between: the next Undo takes back the delete and stays out of the mode.
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    EXPECT_EQ(Picture(doc_->GetLabel()), deleted);
    view_->OnEditUndo();
    EXPECT_FALSE(view_->IsAnnotationMode());
    EXPECT_EQ(Picture(doc_->GetLabel()), start);

    // A record made in the mode: Undo after leaving enters the mode again and takes the record back there.
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    view_->selection.Select(outline_);
    view_->OnEditDelete();
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    EXPECT_EQ(doc_->GetLabel().GetObject(outline_->GetID()), nullptr);
    view_->OnEditUndo();
    EXPECT_TRUE(view_->IsAnnotationMode());
    ASSERT_NE(doc_->GetLabel().GetObject(outline_->GetID()), nullptr);
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    EXPECT_EQ(Picture(doc_->GetLabel()), start);

    // With nothing left to undo, Undo changes nothing, not even the modified flag.
    view_->undoStack.Clear();
    doc_->SetModifiedFlag(false);
    view_->OnEditUndo();
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(Picture(doc_->GetLabel()), start);
}

TEST_F(AnnotationModeTest, ALabelSavedInTheModeReopensWithNothingHidden) {
    ASSERT_TRUE(Start());
    const LayerPicture start = Picture(doc_->GetLabel());
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    const LayerPicture inMode = Picture(doc_->GetLabel());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("annotated.qvl"));
    ASSERT_TRUE(doc_->OnSaveDocument(path));
    // The window stays in the mode as it was.
    EXPECT_EQ(Picture(doc_->GetLabel()), inMode);

    CQuorviID32Doc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(Picture(reopened.GetLabel()), start);
    ASSERT_TRUE(Run(kCmdAnnotationModeSwitch));
    EXPECT_EQ(Picture(doc_->GetLabel()), start);
}

} // namespace
