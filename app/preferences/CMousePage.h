#pragma once
// The "Mouse" page: how far the arrow keys move objects, and Alt+Space as the right mouse button. The
// cursor-colour choice is kept in the record but its group is not shown.

#include "app/preferences/CPrefPage.h"

class CMousePage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1568;
    enum : int {
        IDC_STEP_X = 1066,
        IDC_STEP_Y = 1067,
        IDC_CURSOR_GROUP = 1213,
        IDC_BLACK_CURSOR = 1214,
        IDC_WHITE_CURSOR = 1215,
        IDC_ALT_SPACE = 1216,
    };
    static constexpr int kMinStep = 1;
    static constexpr int kMaxStep = 9999;

    explicit CMousePage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    int stepX = 0;
    int stepY = 0;
    int cursorType = -1; // 0 black, 1 white
    int altSpaceRightButton = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
