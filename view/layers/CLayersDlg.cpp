/*
 * Shows a private copy of the layers as a checkable list and keeps the two in step while the user
 * edits. Buttons change the copy and the list together, whereas a check mark clicked by hand stays
 * in the list until OnOK writes the marks back. Rows change with every move, so each item carries
 * its layer's id and the handlers go from row to id before they touch the copy. Row 0 is the
 * master layer, which stays checked, first and unnamed by the user. SetLayers has to run before
 * the dialog opens and GetLayers after it closes.
 */
#include "view/layers/CLayersDlg.h"

#include "app/controls/CFillButton.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "server/layers/ServerLayerNames.h"
#include "server/session/ServerErrorReport.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "view/layers/LayersStringIds.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

// Item data slot for the layer id; a row number stops matching its layer as soon as something
// moves.
constexpr int kLayerIdRole = Qt::UserRole;

// Hands a finished rename to the dialog, which takes it into the item and the layers or refuses it.
class LayerRenameDelegate : public QStyledItemDelegate {
public:
    explicit LayerRenameDelegate(CLayersDlg* dialog) : QStyledItemDelegate(dialog), dialog_(dialog) {}
    // Nothing is written to the model here: OnEndLabelEdit sets the item's text itself once it has
    // accepted the name, so a refused name never shows in the list.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) dialog_->OnEndLabelEdit(index.row(), edit->text());
    }

private:
    CLayersDlg* dialog_;
};

// Ctrl+F8 in the list toggles every layer.
class LayerListKeys : public QObject {
public:
    explicit LayerListKeys(CLayersDlg* dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must be exactly Ctrl, so Ctrl+Shift+F8 goes on to the list. Returning
            // true keeps the list from handling the key as well.
            if (key->key() == Qt::Key_F8 && key->modifiers() == Qt::ControlModifier) {
                dialog_->OnToggleAll();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CLayersDlg* dialog_;
};

QImage ArrowPicture(const QWidget* widget, QStyle::StandardPixmap arrow) {
    return widget->style()->standardIcon(arrow).pixmap(16, 16).toImage();
}

} // namespace

CLayersDlg::CLayersDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CLayersDlg::SetLayers(const CLayers& layers, int currentLayer) {
    layers_ = layers;
    // An id that the copied layers do not contain falls back to the master layer, so the current
    // layer exists from the start.
    currentLayer_ = layers_.HasLayer(currentLayer) ? currentLayer : CLayers::kMasterLayer;
}

void CLayersDlg::GetLayers(CLayers& layers, int* currentLayer) const {
    layers = layers_;
    // A caller that does not want the current layer may pass null.
    if (currentLayer) *currentLayer = currentLayer_;
}

void CLayersDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsLayersCaption));
    auto* layout = new QHBoxLayout(this);

    auto* activeGroup = new QGroupBox(fw::Str(kIdsLayersActiveGroup), this);
    auto* activeLayout = new QGridLayout(activeGroup);
    list_ = AddControl<QListWidget>(IDC_LAYER_LIST, activeGroup);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A rename starts with the platform's edit key or a click on an item already selected; items
    // without the editable flag ignore both.
    list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    list_->setItemDelegate(new LayerRenameDelegate(this));
    list_->installEventFilter(new LayerListKeys(this));
    list_->setToolTip(fw::Str(kIdsLayersColumn));
    connect(list_, &QListWidget::itemChanged, this, &CLayersDlg::OnItemChanged);
    activeLayout->addWidget(list_, 0, 0, 4, 1);
    auto* up = AddControl<CFillButton>(IDC_MOVE_UP, ArrowPicture(this, QStyle::SP_ArrowUp), activeGroup);
    auto* down = AddControl<CFillButton>(IDC_MOVE_DOWN, ArrowPicture(this, QStyle::SP_ArrowDown), activeGroup);
    up->setToolTip(fw::Str(kIdsLayersMoveUp));
    down->setToolTip(fw::Str(kIdsLayersMoveDown));
    activeLayout->addWidget(up, 0, 1);
    activeLayout->addWidget(down, 1, 1);
    auto* allButtons = new QHBoxLayout;
    // The first std::pair fixes the element type, which lets the other entries be plain braces;
    // each entry joins a control id to its caption.
    for (const auto& [id, text] : {std::pair{IDC_ENABLE_ALL, kIdsLayersEnableAll},
                                   {IDC_TOGGLE_ALL, kIdsLayersToggleAll},
                                   {IDC_DISABLE_ALL, kIdsLayersDisableAll}})
        allButtons->addWidget(AddControl<QPushButton>(id, fw::Str(text), activeGroup));
    activeLayout->addLayout(allButtons, 4, 0, 1, 2);
    layout->addWidget(activeGroup, 1);

    auto* side = new QVBoxLayout;
    auto* currentGroup = new QGroupBox(fw::Str(kIdsLayersCurrentGroup), this);
    auto* currentLayout = new QVBoxLayout(currentGroup);
    auto* name = AddControl<QLineEdit>(IDC_CURRENT_NAME, currentGroup);
    name->setReadOnly(true);
    currentLayout->addWidget(name);
    currentLayout->addWidget(AddControl<QPushButton>(IDC_SET_CURRENT, fw::Str(kIdsLayersSetCurrent), currentGroup));
    side->addWidget(currentGroup);
    for (const auto& [id, text] : {std::pair{IDC_NEW_LAYER, kIdsLayersNewLayer},
                                   {IDC_REMOVE, kIdsLayersRemove},
                                   {IDC_GET_DESTINATION_LAYERS, kIdsLayersGetDestination}})
        side->addWidget(AddControl<QPushButton>(id, fw::Str(text), this));
    side->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    // The button box creates these two buttons itself, so they are registered under the dialog's
    // ids instead of being made by AddControl.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    side->addWidget(buttons);
    layout->addLayout(side);

    OnClicked(IDC_MOVE_UP, [this] { OnMoveUp(); });
    OnClicked(IDC_MOVE_DOWN, [this] { OnMoveDown(); });
    OnClicked(IDC_SET_CURRENT, [this] { OnSetCurrent(); });
    OnClicked(IDC_ENABLE_ALL, [this] { OnEnableAll(); });
    OnClicked(IDC_DISABLE_ALL, [this] { OnDisableAll(); });
    OnClicked(IDC_TOGGLE_ALL, [this] { OnToggleAll(); });
    OnClicked(IDC_NEW_LAYER, [this] { OnNewLayer(); });
    OnClicked(IDC_REMOVE, [this] { OnRemove(); });
    OnClicked(IDC_GET_DESTINATION_LAYERS, [this] { OnGetDestinationLayers(); });
}

bool CLayersDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // Setting check marks would raise itemChanged for every row, so the list's signals are blocked
    // while it fills.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const CLayers::LayerRow& row : layers_.LoadCheckList()) {
        auto* item = new QListWidgetItem(row.name, list_);
        item->setData(kLayerIdRole, row.id);
        item->setToolTip(row.name);
        item->setCheckState(row.active ? Qt::Checked : Qt::Unchecked);
        // The master layer keeps its name: the label refuses to rename it.
        if (row.id != CLayers::kMasterLayer) item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // From here on OnItemChanged reacts to the user's changes.
    started_ = true;
    return true;
}

void CLayersDlg::DoDataExchange(fw::DataExchange& dx) {
    // The name is looked up again on each load, so UpdateData(false) is enough to refresh the
    // field after the current layer or its name has changed.
    if (!dx.IsSaving()) currentName_ = layers_.GetLayerName(currentLayer_);
    fw::DDX_Text(dx, IDC_CURRENT_NAME, currentName_);
}

int CLayersDlg::SelectedRow() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // The result is -1 without a selection; callers test for it before using the row.
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

int CLayersDlg::ItemLayer(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item ? item->data(kLayerIdRole).toInt() : -1;
}

void CLayersDlg::OnItemChanged(QListWidgetItem* item) {
    // Only an unchecked row 0 gets past this test. Checking it again below raises itemChanged once
    // more, and that nested call returns here because the item is checked.
    if (!started_ || list_->row(item) != 0 || item->checkState() == Qt::Checked) return;
    fw::AfxMessageBox(kIdpCannotDeactivateMaster, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    item->setCheckState(Qt::Checked);
}

void CLayersDlg::MoveSelected(int step) {
    const int row = SelectedRow();
    // The master stays first, so the second item does not move up and nothing moves above it.
    const bool movable = step < 0 ? row >= 2 : row >= 1 && row + 1 < list_->count();
    if (movable) {
        const int id = ItemLayer(row);
        // The layers move first, by id, and the item follows by row.
        step < 0 ? layers_.MoveUp(id) : layers_.MoveDown(id);
        const QSignalBlocker quiet(list_);
        QListWidgetItem* item = list_->takeItem(row);
        // With the item taken out, row + step is its final place in both directions: row 1 of four
        // moves down by leaving three items and going in at 2.
        list_->insertItem(row + step, item);
        // Taking the item out lost its selection, which is restored so that the button can be
        // pressed repeatedly for the same layer.
        list_->setCurrentItem(item);
        item->setSelected(true);
        list_->scrollToItem(item);
    }
    list_->setFocus();
}

void CLayersDlg::OnMoveUp() {
    MoveSelected(-1);
}

void CLayersDlg::OnMoveDown() {
    MoveSelected(+1);
}

void CLayersDlg::OnSetCurrent() {
    const int row = SelectedRow();
    if (row >= 0) {
        currentLayer_ = ItemLayer(row);
        // The current layer receives new objects, so making a layer current also switches it on,
        // both in the list and in the copy.
        list_->item(row)->setCheckState(Qt::Checked);
        layers_.ActivateLayer(currentLayer_, true);
        UpdateData(false);
    }
    list_->setFocus();
}

void CLayersDlg::SetAllChecks(int mode) {
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        // A toggle reads each row's own mark, so a mixed list is inverted row by row and not set
        // to one common state.
        const bool on = mode < 0 ? item->checkState() != Qt::Checked : mode == 1;
        // Unchecking row 0 runs OnItemChanged inside this call; it warns and checks the row again
        // before the loop goes on.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        layers_.ActivateLayer(ItemLayer(row), on);
    }
}

void CLayersDlg::OnEnableAll() {
    SetAllChecks(1);
}

void CLayersDlg::OnDisableAll() {
    SetAllChecks(0);
}

void CLayersDlg::OnToggleAll() {
    SetAllChecks(-1);
}

QListWidgetItem* CLayersDlg::AppendLayerItem(int id) {
    // The id must already belong to the copy: callers add the layer first and then pass its id
    // here.
    layers_.ActivateLayer(id, true);
    const QString name = layers_.GetLayerName(id);
    const QSignalBlocker quiet(list_);
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(name, list_);
    item->setData(kLayerIdRole, id);
    item->setToolTip(name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setCheckState(Qt::Checked);
    list_->setCurrentItem(item);
    item->setSelected(true);
    list_->scrollToItem(item);
    return item;
}

void CLayersDlg::OnNewLayer() {
    QListWidgetItem* item = AppendLayerItem(layers_.AddLayer());
    list_->setFocus();
    // The new layer starts with the name the copy gave it, and the editor opens at once so that
    // the user can replace it.
    if (isVisible()) list_->editItem(item);
}

bool CLayersDlg::OnEndLabelEdit(int row, const QString& text) {
    QListWidgetItem* item = list_->item(row);
    if (!item || text.isEmpty() || row == 0) return false;
    const int id = ItemLayer(row);
    const int other = layers_.GetLayerId(text);
    // Finding the layer's own id is no clash, so confirming an unchanged name is accepted. A
    // negative id means that the name is free.
    if (other >= 0 && other != id) {
        fw::AfxMessageBox(kIdpLayerNameExists, fw::MB_OK | fw::MB_ICONSTOP);
        list_->setFocus();
        // This call comes from the editor that is just finishing, so the new editor waits for the
        // event loop. With the list as context, the call is dropped if the list is destroyed
        // first.
        if (isVisible()) QTimer::singleShot(0, list_, [list = list_, item] { list->editItem(item); });
        return false;
    }
    layers_.SetLayerName(id, text);
    {
        // The text is already stored in the layers, so the item changes without raising
        // itemChanged.
        const QSignalBlocker quiet(list_);
        item->setText(text);
        item->setToolTip(text);
    }
    if (id == currentLayer_) UpdateData(false);
    list_->update();
    return true;
}

void CLayersDlg::OnRemove() {
    const int row = SelectedRow();
    // Covers both no selection (-1) and the master layer (0).
    if (row < 1) return;
    const int id = ItemLayer(row);
    // The annotation layer belongs to every label; the label refuses to remove it.
    if (id == CLayers::kAnnotationLayer) return;
    if (fw::AfxMessageBox(kIdpRemoveLayerQuestion, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES) return;
    // When the copy refuses the removal, the item stays too.
    if (!layers_.RemoveLayer(id)) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list_->takeItem(row);
    // New objects must not go to a layer that is gone.
    if (id == currentLayer_) {
        currentLayer_ = CLayers::kMasterLayer;
        UpdateData(false);
    }
}

void CLayersDlg::OnGetDestinationLayers() {
    // Each pass is one attempt to read the names. The loop ends on success or when
    // ReportServerError returns 0; another result tries again.
    for (;;) {
        QStringList names;
        std::optional<OrvaneWebServices::Exception> failure;
        {
            // The failure is carried out of this block so that the wait cursor is gone before a
            // message appears.
            fw::WaitCursor wait;
            try {
                FetchDestinationLayers(names);
            } catch (const OrvaneWebServices::Exception& error) {
                failure = error;
            }
        }
        // Names read before a failure are kept.
        for (const QString& name : names) {
            // Known names are skipped, so names added in a failed attempt are not added twice by
            // the next one.
            if (name.isEmpty() || layers_.GetLayerId(name) >= 0) continue;
            AppendLayerItem(layers_.AddLayer(&name));
        }
        if (!failure || ReportServerError(LayersErrorMessage(), *failure) == 0) return;
    }
}

void CLayersDlg::OnOK() {
    // Marks clicked by hand have not reached the copy yet, so every row is written back before the
    // dialog closes.
    for (int row = 0; row < list_->count(); ++row)
        layers_.ActivateLayer(ItemLayer(row), list_->item(row)->checkState() == Qt::Checked);
    // New objects go to the current layer, so it is shown whatever its check mark says.
    layers_.ActivateLayer(currentLayer_, true);
    fw::Dialog::OnOK();
}
