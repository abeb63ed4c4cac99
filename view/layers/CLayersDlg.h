#pragma once
// "Layers": edits a copy of a label's layers (which are active, their order and names, new and removed
// layers, the current layer, names fetched from the print-management server). The caller puts the copy
// back into the label after OK.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/label/CLayers.h"

#include <QString>

class QListWidget;
class QListWidgetItem;

class CLayersDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 146;
    static constexpr int IDC_TOGGLE_ALL = 1046;
    static constexpr int IDC_ENABLE_ALL = 1047;
    static constexpr int IDC_CURRENT_NAME = 1066;
    static constexpr int IDC_DISABLE_ALL = 1093;
    static constexpr int IDC_MOVE_UP = 1094;
    static constexpr int IDC_MOVE_DOWN = 1095;
    static constexpr int IDC_NEW_LAYER = 1096;
    static constexpr int IDC_LAYER_LIST = 1098;
    static constexpr int IDC_SET_CURRENT = 1099;
    static constexpr int IDC_REMOVE = 1100;
    static constexpr int IDC_GET_DESTINATION_LAYERS = 1503;

    explicit CLayersDlg(QWidget* parent = nullptr);

    // Before DoModal: the layers to edit (copied) and the current layer's id.
    void SetLayers(const CLayers& layers, int currentLayer);
    // After OK: the edited layers and the current layer's id.
    void GetLayers(CLayers& layers, int* currentLayer) const;

    // The list's handlers, public so that the list's editor and key filter can reach them.
    void OnMoveUp();
    void OnMoveDown();
    void OnSetCurrent();
    void OnEnableAll();
    void OnDisableAll();
    void OnToggleAll();
    void OnNewLayer();
    void OnRemove();
    void OnGetDestinationLayers();
    // An in-place rename of the item at row ended with text; false refuses it (the editor opens again).
    bool OnEndLabelEdit(int row, const QString& text);

    QListWidget* LayerList() const { return list_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnItemChanged(QListWidgetItem* item);
    int SelectedRow() const;
    int ItemLayer(int row) const;
    // Appends an item for a layer of the copy, checked, selected and scrolled into view.
    QListWidgetItem* AppendLayerItem(int id);
    void SetAllChecks(int mode); // 1 on, 0 off, -1 toggled
    void MoveSelected(int step);

    bool started_ = false;
    QString currentName_;
    int currentLayer_ = CLayers::kMasterLayer;
    CLayers layers_;
    QListWidget* list_ = nullptr;
};
