#pragma once
// "Database Data Source": binds a database field to one column: one of the label's database connections,
// one of its tables or views, and one of that table's columns. The caller loads it from the source, runs it
// and, after OK, stores the choice back with SaveTo.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CDBSource;
class CQVDLabel;
class QComboBox;

class CDBSourceDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 227;
    static constexpr int IDC_DATA_SOURCE = 1155;
    static constexpr int IDC_TABLE = 1156;
    static constexpr int IDC_FIELD = 1186;

    explicit CDBSourceDlg(QWidget* parent = nullptr);

    void LoadFrom(const CDBSource* source, CQVDLabel* label);
    // The choice becomes the source's connection, table and field, and its shown text the field's name.
    void SaveTo(CDBSource* source) const;

    QString dataSourceName;
    QString table;
    QString field;

    // Selects the first item equal to the text without regard to case; -1 (selection unchanged) when none.
    static int SelectByText(QComboBox& combo, const QString& text);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillTables();
    void FillFields();
    void UpdateOK();
    // The stored table, or the listed "owner.table" whose table part it names.
    QString TableToSelect() const;

    CQVDLabel* label_ = nullptr;
};
