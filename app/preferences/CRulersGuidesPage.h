#pragma once
// The "Rulers & Guides" page: the unit of new documents, which ruler makes vertical guides and the snap
// distance of guides (always in inches).

#include "app/preferences/CPrefPage.h"

class CRulersGuidesPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 142;
    enum : int {
        IDC_UNITS = 1022,
        IDC_FROM_HORIZONTAL = 1057,
        IDC_FROM_VERTICAL = 1058,
        IDC_SNAP_DISTANCE = 1059,
    };

    explicit CRulersGuidesPage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    int units = 0;
    int guideRuler = -1;    // 0 horizontal ruler, 1 vertical ruler
    float snapDistance = 0; // inches

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
