#pragma once
// The list of data-source kinds an object can take its data from (Constant, Serial Number, Merge/Link
// Fields, Date and Time, Database, Formula), each item carrying its DataSourceKind. The mode decides which
// kinds are offered: every kind (bar-code and text data), the kinds a picture can use, or only Constant
// (annotation mode). The data pages and the wizard's data-source page share it.

#include <QListWidget>

enum DataTypeListMode : int {
    kDataTypesAll = 0,
    kDataTypesPicture = 1,
    kDataTypesConstantOnly = 2,
};

class CDataTypeList : public QListWidget {
    Q_OBJECT
public:
    explicit CDataTypeList(DataTypeListMode mode, QWidget* parent = nullptr);

    DataTypeListMode GetMode() const { return mode_; }
    // The kind shown; a pick by the user updates it before the parent's selection handler runs.
    int GetKind() const { return kind_; }
    // Stores the kind and selects its item; with no such item the selection stays as it was.
    void SetKind(int kind);
    // Selects the item whose data is value (shared with other lists that carry values as item data); false
    // when no item holds it.
    static bool SelectItemData(QListWidget& list, int value);

private:
    void FillItems();
    void TakeSelection(int row);

    DataTypeListMode mode_;
    int kind_ = 1;
};
