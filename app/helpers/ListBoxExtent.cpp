#include "app/helpers/ListBoxExtent.h"

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>

int UpdateHorizontalExtent(QListWidget* list) {
    // Measured with the list's own font: the width that the items are drawn with.
    const QFontMetrics metrics(list->font());
    int extent = -1;
    for (int i = 0; i < list->count(); ++i)
        extent = std::max(extent, metrics.horizontalAdvance(list->item(i)->text()));
    list->setProperty(kHorizontalExtentProperty, extent);
    return extent;
}

int GetHorizontalExtent(const QListWidget* list) {
    const QVariant extent = list->property(kHorizontalExtentProperty);
    return extent.isValid() ? extent.toInt() : -1;
}
