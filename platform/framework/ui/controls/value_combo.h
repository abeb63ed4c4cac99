#pragma once
// A combo box that fills itself on construction and keeps one current value of width T beside its list
// (the option combos of the object pages and the fixed combos). SetValue selects the last item carrying the
// value and leaves the selection alone when none does; a user's pick makes the picked item's data the value
// (narrowed to T) before the dialog hears of it, if it is told at all (notifyParent).

#include <QComboBox>
#include <functional>
#include <initializer_list>
#include <optional>

namespace fw {

template <class T> class ValueCombo : public QComboBox {
public:
    struct Item {
        QString text;
        T value;
    };

    // initial: the value selected after filling; nullopt leaves the selection to the first data exchange.
    explicit ValueCombo(std::initializer_list<Item> items, std::optional<T> initial = std::nullopt,
                        bool notifyParent = true, QWidget* parent = nullptr)
        : QComboBox(parent) {
        setProperty("fwNotifyParent", notifyParent);
        for (const Item& item : items)
            addItem(item.text, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(item.value)));
        setCurrentIndex(-1); // QComboBox selects its first item by itself; the program's combos start empty
        // Connected first, so the value is updated before the dialog's selection handler runs.
        connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
        if (initial) SetValue(*initial);
    }

    T Value() const { return value_; }
    void SetValue(T value) {
        value_ = value;
        for (int i = count() - 1; i >= 0; --i) {
            if (ItemValue(i) == value) {
                setCurrentIndex(i);
                break;
            }
        }
    }
    T ItemValue(int index) const { return static_cast<T>(itemData(index).toLongLong()); }

    // Called after a user's pick changed the value.
    std::function<void(T)> onValueChanged;

private:
    void OnSelChange(int index) {
        if (index < 0) return;
        value_ = ItemValue(index);
        if (onValueChanged) onValueChanged(value_);
    }

    T value_{};
};

} // namespace fw
