/*
 * Keeps a working copy of the settings between the component and the controls, so that the
 * component changes only when the user accepts with OK.
 */
#pragma once
// "Spelling Options": the spelling component's switches and the colour of its underline.

#include "framework/ui/dialogs/dialog.h"

class HunspellComponent;

class SpellOptionsDialog : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 30700;
    static constexpr int IDC_CHECK_AS_YOU_TYPE = 1001;
    static constexpr int IDC_IGNORE_UPPERCASE = 1002;
    static constexpr int IDC_IGNORE_NUMBERS = 1003;
    static constexpr int IDC_IGNORE_ADDRESSES = 1004;
    static constexpr int IDC_IGNORE_MIXED_CASE = 1005;
    static constexpr int IDC_REPEATED_WORDS = 1006;
    static constexpr int IDC_UNDERLINE_COLOR = 1007;

    explicit SpellOptionsDialog(HunspellComponent& component, QWidget* parent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    // Not owned; it must outlive the dialog.
    HunspellComponent& component_;
    // Check states, in the order of the switch table in the .cpp file.
    int checks_[6] = {};
    QString color_;
};
