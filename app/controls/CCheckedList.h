#pragma once
// A list of items with a check box each, with commands that check, clear or invert them all.

#include <QListWidget>

class CCheckedList : public QListWidget {
    Q_OBJECT
public:
    explicit CCheckedList(QWidget* parent = nullptr);

    // Adds an unchecked item with its data (Qt::UserRole); returns its index.
    int AddItem(const QString& text, const QVariant& data = {});
    bool GetCheck(int index) const;
    void SetCheck(int index, bool checked);
    void ToggleAll();
    void SetAllChecks(bool checked);
    void ClearAllChecks() { SetAllChecks(false); }
};
