/*
 * Offers a label's layers by name and reports the chosen one by id. LoadLayers copies ids and
 * names and keeps no pointer to the layers, so it must run again after they change. Selecting and
 * reading go through the id stored as item data, with -1 for none.
 */
#include "app/controls/TLayersCombo.h"

#include "qvd32/label/CLayers.h"

#include <QAbstractItemView>
#include <QFontMetrics>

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
    // Qt selects the first item added to an empty combo; this undoes it.
    setCurrentIndex(-1);
}

void TLayersCombo::SelectLayer(int id) {
    // An id that is not listed also clears the selection, as findData then returns -1.
    setCurrentIndex(id == -1 ? -1 : findData(id));
}

int TLayersCombo::GetSelectedLayer() const {
    const int index = currentIndex();
    return index < 0 ? -1 : itemData(index).toInt();
}

int TLayersCombo::DropDownWidth() const {
    const QFontMetrics metrics(view() ? view()->font() : font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    // A widest name of 180 pixels in a combo 150 wide gives 200; one of 100 gives 150.
    return std::max(width(), widest + 20);
}

void TLayersCombo::showPopup() {
    // Measured at each opening, before the list is shown, so it fits the names loaded by then.
    if (view()) view()->setMinimumWidth(DropDownWidth());
    QComboBox::showPopup();
}
