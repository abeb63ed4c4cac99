#pragma once
// The "Pointer Tool" page: which kinds of object the pointer selects (one check box per kind), how the
// selection rectangle and lines are hit, and guides before objects. The line tolerance is shown in the
// current document's unit.

#include "app/preferences/CPrefPage.h"

class QObject;
class QEvent;

class CPointerToolPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 140;
    enum : int {
        IDC_FILTERED_ONLY = 1044,
        IDC_KIND_LIST = 1045,
        IDC_TOGGLE = 1046,
        IDC_SELECT_ALL = 1047,
        IDC_DESELECT_ALL = 1048,
        IDC_INTERSECTING = 1049,
        IDC_TOLERANCE = 1050,
        IDC_TOLERANCE_UNIT = 1244,
        IDC_GUIDES_FIRST = 1051,
    };
    // Every kind the list offers, as the bits of the selection filter.
    static constexpr int kAllKinds = 511;

    explicit CPointerToolPage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    int showFilteredOnly = 0;
    int selectionFilter = 0;
    int selectIntersecting = 0;
    float lineTolerance = 0; // in the current document's unit
    int selectGuidesFirst = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
