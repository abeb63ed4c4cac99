/*
 * The constructor fills the dialog with its controls, so a test can set and read them without
 * running it modally. Load and Save call UpdateData in its two directions; that leads to
 * DoDataExchange, which hands the exchange object on to the test's function.
 */
#pragma once
// A dialog whose data exchange is the test's: one control of each kind, exchanged by a function the test
// sets, so each case is a member, a control and the function that ties them.

#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

inline constexpr int IDC_EDIT = 100;
inline constexpr int IDC_EDIT2 = 101;
inline constexpr int IDC_CHECK = 200;
inline constexpr int IDC_RADIO1 = 300;
inline constexpr int IDC_RADIO2 = 301;
inline constexpr int IDC_RADIO3 = 302;
inline constexpr int IDC_DROPLIST = 400;
inline constexpr int IDC_COMBO = 401;
inline constexpr int IDC_LIST = 500;

class ExchangeDlg : public fw::Dialog {
public:
    ExchangeDlg() : fw::Dialog(900) {
        AddControl<QLineEdit>(IDC_EDIT);
        AddControl<QLineEdit>(IDC_EDIT2);
        AddControl<fw::CheckBox>(IDC_CHECK, "Bold");
        AddControl<QRadioButton>(IDC_RADIO1, "Left");
        AddControl<QRadioButton>(IDC_RADIO2, "Centre");
        AddControl<QRadioButton>(IDC_RADIO3, "Right");
        // The order of this list gives the index DDX_Radio exchanges: IDC_RADIO1 is 0 and
        // IDC_RADIO3 is 2.
        RegisterRadioGroup(IDC_RADIO1, {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3});
        auto* dropList = AddControl<QComboBox>(IDC_DROPLIST);
        // Tests rely on these positions and on the mixed case: the prefix "ar" must meet "Arial"
        // at 0 before "arial black" at 3.
        dropList->addItems({"Arial", "Courier New", "Times New Roman", "arial black"});
        auto* combo = AddControl<QComboBox>(IDC_COMBO);
        combo->setEditable(true);
        combo->addItems({"8", "10", "12"});
        auto* list = AddControl<QListWidget>(IDC_LIST);
        list->addItems({"Code 39", "Code 128", "EAN-13"});
        EnsureCreated();
    }

    std::function<void(fw::DataExchange&)> exchange;
    bool Load() { return UpdateData(false); }
    bool Save() { return UpdateData(true); }
    // For the two line edits only. IDC_COMBO is a QComboBox, so tests read its text with
    // GetDlgItemText.
    QLineEdit* Edit(int id = IDC_EDIT) const { return Item<QLineEdit>(id); }

protected:
    void DoDataExchange(fw::DataExchange& dx) override {
        // Calling an empty std::function throws, so an update before the test has set one does
        // nothing instead.
        if (exchange) exchange(dx);
    }
};
