#pragma once
// "Edit Tab Stops": the label's text tab stops (positions and the default distance), shown and typed in inches.
// The list shows the positions in ascending order and hands them to the label in that order.

#include "framework/ui/dialogs/dialog.h"

#include <vector>

class CTextTabs;
class QListWidget;

class CTabStopsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 235;
    static constexpr int IDC_POSITION = 1066;
    static constexpr int IDC_DEFAULT = 1067;
    static constexpr int IDC_TABS = 1224;
    static constexpr int IDC_SET = 1225;
    static constexpr int IDC_CLEAR = 1226;
    static constexpr int IDC_CLEAR_ALL = 1227;

    explicit CTabStopsDlg(QWidget* parent = nullptr);

    void LoadTabs(const CTextTabs& tabs);
    void StoreTabs(CTextTabs& tabs) const;
    // True when the list holds the position, to a hundredth of an inch.
    bool IsDuplicateTab(float inches) const;

    float defaultTabInches = 0.0f;
    float lastPosition = 0.0f;
    int defaultTabTwips = 0;
    std::vector<int> tabsTwips;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void AddTab(float inches);
    void OnSet();
    void OnClear();
    void UpdateButtons();

    QListWidget* list_ = nullptr;
};
