#include "app/controls/TLayersCombo.h"

#include "qvd32/label/CLayers.h"

#include <algorithm>
#include <vector>

TLayersCombo::TLayersCombo(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("LayersCombo"));
    setEditable(true);
    setMinimumWidth(sizeHint().width() + 30);
}

void TLayersCombo::LoadLayers(const CLayers* layers) {
    clear();
    if (!layers) return;
    std::vector<int> ids;
    for (int i = 0; i < layers->GetCount(); ++i)
        ids.push_back(layers->GetAt(i));
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        addItem(layers->GetLayerName(id), id);
    setCurrentIndex(-1);
}

void TLayersCombo::SelectLayer(int id) {
    setCurrentIndex(id == -1 ? -1 : findData(id));
}

int TLayersCombo::GetSelectedLayer() const {
    const int index = currentIndex();
    return index < 0 ? -1 : itemData(index).toInt();
}
