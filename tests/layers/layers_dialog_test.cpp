// View > Layers... on a label in the running program: new, rename, reorder, remove and disable layers, the
// current layer, the master layer's protection, and what the view then draws.

#include "tests/support/LabelFixture.h"
#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "view/CQuorviID32View.h"
#include "view/layers/CLayersDlg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kCmdViewLayers = 32815;
constexpr unsigned kMsgCannotDeactivateMaster = 392;
constexpr unsigned kMsgLayerNameExists = 39115;
constexpr unsigned kMsgRemoveLayer = 61449;

struct ShownLayer {
    int id;
    QString name;
    bool active;
    friend bool operator==(const ShownLayer&, const ShownLayer&) = default;
};

std::vector<ShownLayer> LabelLayers(const CLayers& layers) {
    std::vector<ShownLayer> rows;
    for (const CLayers::LayerRow& row : layers.LoadCheckList())
        rows.push_back({row.id, row.name, row.active});
    return rows;
}

std::vector<ShownLayer> ListedLayers(const CLayersDlg& dialog) {
    std::vector<ShownLayer> rows;
    const QListWidget* list = dialog.LayerList();
    for (int row = 0; row < list->count(); ++row)
        rows.push_back({list->item(row)->data(Qt::UserRole).toInt(), list->item(row)->text(),
                        list->item(row)->checkState() == Qt::Checked});
    return rows;
}

std::ostream& operator<<(std::ostream& out, const ShownLayer& layer) {
    return out << layer.id << ' ' << layer.name.toStdString() << (layer.active ? " on" : " off");
}

class LayersDialogTest : public testsupport::ProgramTest {
protected:
    // A 3 x 2 inch label with a black box on the master layer and one on the layer "Notes" (id 2).
    bool Start() {
        if (!StartProgram()) return false;
        view_ = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        doc_ = view_ ? view_->GetDocument() : nullptr;
        if (!doc_) return false;
        CQVDLabel& label = doc_->GetLabel();
        label.GetLayout().SetLabelSize(3 * 1440, 2 * 1440);
        const QString notes = QStringLiteral("Notes");
        notesLayer_ = label.GetLayers().AddLayer(&notes);
        masterBox_ = testsupport::AddShape(label, kShapeRectangle, 0, 0, 720, 720);
        notesBox_ = testsupport::AddShape(label, kShapeRectangle, 1440, 0, 720, 720);
        notesBox_->SetLayerID(notesLayer_, false);
        doc_->SetModifiedFlag(false);
        view_->update();
        return true;
    }
    bool Run(int id) { return fw::CommandRouter::Instance().Execute(id); }

    CQuorviID32View* view_ = nullptr;
    CQuorviID32Doc* doc_ = nullptr;
    int notesLayer_ = -1;
    CLabelObj* masterBox_ = nullptr;
    CLabelObj* notesBox_ = nullptr;
};

TEST_F(LayersDialogTest, NewRenamedReorderedAndDisabledLayersReachTheLabelOnOk) {
    ASSERT_TRUE(Start());
    fw::test::ModalScript script;
    script.On<CLayersDlg>([](fw::test::DialogDriver& d) {
        auto& dialog = d.Dialog<CLayersDlg>();
        EXPECT_EQ(d.Text(CLayersDlg::IDC_CURRENT_NAME), QStringLiteral("Master"));
        d.Click(CLayersDlg::IDC_NEW_LAYER);
        // The new layer is named by the label, checked and selected, ready for its name.
        EXPECT_EQ(ListedLayers(dialog).back(), (ShownLayer{3, QStringLiteral("Layer 3"), true}));
        EXPECT_EQ(d.CurSel(CLayersDlg::IDC_LAYER_LIST), 3);
        EXPECT_TRUE(dialog.OnEndLabelEdit(3, QStringLiteral("Prices")));
        d.Click(CLayersDlg::IDC_MOVE_UP);
        d.Click(CLayersDlg::IDC_SET_CURRENT);
        EXPECT_EQ(d.Text(CLayersDlg::IDC_CURRENT_NAME), QStringLiteral("Prices"));
        d.SelectIndex(CLayersDlg::IDC_LAYER_LIST, 3);
        dialog.LayerList()->item(3)->setCheckState(Qt::Unchecked);
        d.Click(fw::IDOK);
    });
    ASSERT_TRUE(Run(kCmdViewLayers));
    EXPECT_EQ(LabelLayers(doc_->GetLabel().GetLayers()),
              (std::vector<ShownLayer>{
                  {0, "Master", true}, {1, "Annotation", true}, {3, "Prices", true}, {notesLayer_, "Notes", false}}));
    EXPECT_EQ(view_->currentLayer, 3);
    EXPECT_TRUE(doc_->IsModified());
    const TLayersCombo* combo = CMainFrame::Instance()->GetLayersCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->GetSelectedLayer(), 3);
}

TEST_F(LayersDialogTest, RemovingTheCurrentLayerMovesItsObjectsToTheMasterLayerAndMakesTheMasterCurrent) {
    ASSERT_TRUE(Start());
    view_->currentLayer = notesLayer_;
    fw::test::ModalScript script;
    script.On<CLayersDlg>([](fw::test::DialogDriver& d) {
        const QListWidget* list = d.Dialog<CLayersDlg>().LayerList();
        EXPECT_EQ(d.Text(CLayersDlg::IDC_CURRENT_NAME), QStringLiteral("Notes"));
        d.SelectIndex(CLayersDlg::IDC_LAYER_LIST, 2);
        {
            fw::test::ModalScript answerNo;
            answerNo.OnMessage(kMsgRemoveLayer, fw::IDNO);
            d.Click(CLayersDlg::IDC_REMOVE);
        }
        EXPECT_EQ(list->count(), 3);
        d.Click(CLayersDlg::IDC_REMOVE);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(d.Text(CLayersDlg::IDC_CURRENT_NAME), QStringLiteral("Master"));
        // The annotation layer belongs to every label, and the master cannot go: neither is asked about.
        for (const int row : {1, 0}) {
            d.SelectIndex(CLayersDlg::IDC_LAYER_LIST, row);
            d.Click(CLayersDlg::IDC_REMOVE);
        }
        EXPECT_EQ(list->count(), 2);
        d.Click(fw::IDOK);
    });
    script.OnMessage(kMsgRemoveLayer, fw::IDYES);
    ASSERT_TRUE(Run(kCmdViewLayers));
    // The question answered No went to the inner script; this one saw the Yes.
    EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{kMsgRemoveLayer}));
    EXPECT_FALSE(doc_->GetLabel().GetLayers().HasLayer(notesLayer_));
    EXPECT_EQ(notesBox_->GetLayerID(), CLayers::kMasterLayer);
    EXPECT_EQ(view_->currentLayer, CLayers::kMasterLayer);
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(LayersDialogTest, TheMasterLayerStaysFirstActiveAndNamedAndNamesStayUnique) {
    ASSERT_TRUE(Start());
    fw::test::ModalScript script;
    script.On<CLayersDlg>([](fw::test::DialogDriver& d) {
        auto& dialog = d.Dialog<CLayersDlg>();
        QListWidget* list = dialog.LayerList();
        const std::vector<ShownLayer> before = ListedLayers(dialog);
        // Unchecking the master, directly or with Disable All or Toggle All, is refused with a message.
        list->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        d.Click(CLayersDlg::IDC_DISABLE_ALL);
        EXPECT_EQ(ListedLayers(dialog),
                  (std::vector<ShownLayer>{{0, "Master", true}, {1, "Annotation", false}, {2, "Notes", false}}));
        d.Click(CLayersDlg::IDC_ENABLE_ALL);
        EXPECT_EQ(ListedLayers(dialog), before);
        // Ctrl+F8 in the list toggles every layer but the master.
        QKeyEvent ctrlF8(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier);
        QCoreApplication::sendEvent(list, &ctrlF8);
        EXPECT_EQ(ListedLayers(dialog),
                  (std::vector<ShownLayer>{{0, "Master", true}, {1, "Annotation", false}, {2, "Notes", false}}));
        d.Click(CLayersDlg::IDC_TOGGLE_ALL);
        EXPECT_EQ(ListedLayers(dialog), before);

        // Nothing moves above the master or below the last layer.
        for (const auto& [row, button] : {std::pair{0, CLayersDlg::IDC_MOVE_DOWN},
                                          {0, CLayersDlg::IDC_MOVE_UP},
                                          {1, CLayersDlg::IDC_MOVE_UP},
                                          {2, CLayersDlg::IDC_MOVE_DOWN}}) {
            d.SelectIndex(CLayersDlg::IDC_LAYER_LIST, row);
            d.Click(button);
            EXPECT_EQ(ListedLayers(dialog), before) << row << ' ' << button;
        }
        // A name another layer has (in any case) keeps the editor open; an empty one keeps the old name;
        // the master is not renamed.
        EXPECT_FALSE(dialog.OnEndLabelEdit(2, QStringLiteral("annotation")));
        EXPECT_FALSE(dialog.OnEndLabelEdit(2, QString()));
        EXPECT_FALSE(dialog.OnEndLabelEdit(0, QStringLiteral("Base")));
        EXPECT_EQ(ListedLayers(dialog), before);
        d.Click(fw::IDCANCEL);
    });
    script.OnMessage(kMsgCannotDeactivateMaster, fw::IDOK);
    script.OnMessage(kMsgLayerNameExists, fw::IDOK);
    ASSERT_TRUE(Run(kCmdViewLayers));
    EXPECT_EQ(script.MessageIds(),
              (std::vector<unsigned>{kMsgCannotDeactivateMaster, kMsgCannotDeactivateMaster, kMsgCannotDeactivateMaster,
                                     kMsgCannotDeactivateMaster, kMsgLayerNameExists}));
    // Cancel changes nothing.
    EXPECT_EQ(LabelLayers(doc_->GetLabel().GetLayers()),
              (std::vector<ShownLayer>{{0, "Master", true}, {1, "Annotation", true}, {notesLayer_, "Notes", true}}));
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(LayersDialogTest, TheViewDrawsOnlyActiveLayersAndTheCurrentLayerStaysActive) {
    ASSERT_TRUE(Start());
    // Dark pixels of the view: each box's outline adds a few hundred.
    auto ink = [this] {
        const QImage image = view_->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 64;
        return count;
    };
    const int both = ink();
    fw::test::ModalScript script;
    script.On<CLayersDlg>([](fw::test::DialogDriver& d) {
        d.Dialog<CLayersDlg>().LayerList()->item(2)->setCheckState(Qt::Unchecked);
        d.Click(fw::IDOK);
    });
    ASSERT_TRUE(Run(kCmdViewLayers));
    const int masterOnly = ink();
    EXPECT_LT(masterOnly, both - 100);

    // The current layer is shown after OK even when its check mark was cleared.
    view_->currentLayer = notesLayer_;
    fw::test::ModalScript again;
    again.On<CLayersDlg>([](fw::test::DialogDriver& d) { d.Click(fw::IDOK); });
    ASSERT_TRUE(Run(kCmdViewLayers));
    EXPECT_TRUE(doc_->GetLabel().GetLayers().IsActive(notesLayer_));
    EXPECT_EQ(ink(), both);
}

} // namespace
