#pragma once
// "Line Options", the third page of a sheet of lines: length, solid or dashed, the dash and space lengths,
// and a preview line drawn with the present values of every page (one line only).

#include "properties/CPropInterface.h"

#include <cstdint>

class CLinePreview;

class CLineOptionsPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1558;
    static constexpr int IDC_LENGTH = 1120;
    static constexpr int IDC_STYLE = 1121;
    static constexpr int IDC_DASH = 1122;
    static constexpr int IDC_SPACE = 1123;
    static constexpr int IDC_PREVIEW = 1205;
    static constexpr float kMaxLength = 1000.0f;    // document units
    static constexpr float kMaxDashSpace = 9000.0f; // points

    CLineOptionsPage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    CLinePreview* GetPreview() const;

    float length;
    float dash;
    float space;
    uint8_t style = 0xFF;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    // Every page writes its values into the preview line (one line edited), or the preview greys out.
    void ShowPreview();
    void RefreshPreview();
    static int DocumentUnits();
};
