#pragma once
// The "Label Design" page: the colour of replicated objects, the print order, full-page or single-label
// design, the non-printable area and where the label sits in its window.

#include "app/preferences/CPrefPage.h"
#include "framework/core/gdi.h"

class CLblDesignPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 139;
    enum : int {
        IDC_REPLICATION_BOX = 1038,
        IDC_REPLICATION_COLOR = 1036,
        IDC_ROWS_FIRST = 1039,
        IDC_COLUMNS_FIRST = 1040,
        IDC_FULL_PAGE = 1041,
        IDC_SINGLE_LABEL = 1042,
        IDC_NON_PRINTABLE = 1043,
        IDC_CENTER = 1319,
        IDC_TOP_LEFT = 1320,
    };

    explicit CLblDesignPage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    fw::ColorRef replicationColor = 0;
    int printOrder = -1; // 0 rows first, 1 columns first
    int designMode = -1; // 0 full page, 1 single label
    int showNonPrintable = 0;
    int labelPosition = -1; // 0 centre, 1 top-left

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnReplicationColor();
};
