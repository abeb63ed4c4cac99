#pragma once
// The layers combo of the Formatting Bar: the label's layers in layer-id order, the name as text and the
// layer id as item data.

#include <QComboBox>

class CLayers;

class TLayersCombo : public QComboBox {
public:
    explicit TLayersCombo(QWidget* parent = nullptr);

    // Empties the combo, then adds each layer of `layers` (none when null).
    void LoadLayers(const CLayers* layers);
    // -1 clears the selection; otherwise the first entry with that id, or no selection when none has it.
    void SelectLayer(int id);
    // The id of the selected entry; -1 when none is selected.
    int GetSelectedLayer() const;
    // The list is as wide as the widest layer name plus 20 pixels, never narrower than the combo.
    int DropDownWidth() const;
    void showPopup() override;
};
