/*
 * Forwards the text, range and merge calls to fw::mixed and carries out the combo box exchange
 * itself. There m_bSaveAndValidate gives the direction: a save reads the selected item's data into
 * the value, a load searches the items for the value and selects the match. The unsigned overload
 * runs through the signed one.
 */
#include "app/helpers/MixedDataExchange.h"

#include "framework/ui/controls/list_helpers.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx_mixed.h"

#include <QComboBox>

#include <stdexcept>
#include <string>

namespace {

QComboBox* PrepareCombo(fw::DataExchange& dx, int id) {
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    // Stops a wrong control type here, so callers can use the result without a null check.
    if (!combo) throw std::logic_error("control " + std::to_string(id) + " is no combo box");
    return combo;
}

// Item data is a 32-bit value, however the item stored it (int, unsigned or wider); items without data hold 0.
int32_t ItemData(const QComboBox* combo, int index) {
    // Cutting to 32 bits makes data stored as 4294967295 and as -1 compare equal.
    return int32_t(uint32_t(combo->itemData(index).toLongLong()));
}

} // namespace

void DDX_MixedText(fw::DataExchange& dx, int id, QString& value) {
    fw::mixed::DDX_Text(dx, id, value);
}

void DDV_MixedMaxChars(fw::DataExchange& dx, const QString& value, int maxChars) {
    fw::mixed::DDV_MaxChars(dx, value, maxChars);
}

void DDV_MixedMinMaxInt(fw::DataExchange& dx, int value, int minValue, int maxValue) {
    fw::mixed::DDV_MinMax<int>(dx, value, minValue, maxValue, fw::mixed::kInt);
}

void DDV_MixedMinMaxFloat(fw::DataExchange& dx, float value, float minValue, float maxValue) {
    fw::mixed::DDV_MinMax<float>(dx, value, minValue, maxValue, fw::mixed::kFloat);
}

void DDX_ItemDataCombo(fw::DataExchange& dx, int id, int32_t& value) {
    QComboBox* combo = PrepareCombo(dx, id);
    if (dx.m_bSaveAndValidate) {
        const int selected = combo->currentIndex();
        // An item whose own data is -1 saves the same value as no selection.
        value = selected >= 0 ? ItemData(combo, selected) : fw::mixed::kInt;
        return;
    }
    if (value == fw::mixed::kInt) return;
    int match = -1;
    for (int i = 0; i < combo->count() && match < 0; ++i) {
        if (ItemData(combo, i) == value) match = i;
    }
    fw::SetCurSel(combo, match);
}

void DDX_ItemDataCombo(fw::DataExchange& dx, int id, uint32_t& value) {
    // The bits survive both conversions: 4294967295 goes in as -1, the marker, and comes back as
    // 4294967295.
    int32_t data = int32_t(value);
    DDX_ItemDataCombo(dx, id, data);
    value = uint32_t(data);
}

void MergeStringValue(bool loaded, QString& field, const QString& text) {
    fw::mixed::MergeString(loaded, field, text);
}
