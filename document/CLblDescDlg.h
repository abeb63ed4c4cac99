#pragma once
// "Label Description": edits the label's description, author and its two passwords. The passwords come in
// their stored form; an existing one shows as a placeholder and is kept unless the user types a new one or
// ticks its Remove box.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CLblDescDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 132;
    static constexpr int IDC_DESCRIPTION = 1002;
    static constexpr int IDC_AUTHOR = 1003;
    static constexpr int IDC_EDIT_PASSWORD = 1004;
    static constexpr int IDC_PRINT_PASSWORD = 1005;
    static constexpr int IDC_REMOVE_EDIT_PASSWORD = 1006;
    static constexpr int IDC_REMOVE_PRINT_PASSWORD = 1007;

    explicit CLblDescDlg(QWidget* parent = nullptr);

    QString m_description;
    QString m_author;
    QString m_editPassword;
    QString m_printPassword;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    // One password field: the stored value never reaches the edit; an empty edit keeps it, its ticked Remove
    // box (offered only when a password is stored) empties it.
    void ExchangePassword(fw::DataExchange& dx, int id, int removeId, QString& value);
};
