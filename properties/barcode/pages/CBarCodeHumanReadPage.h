#pragma once
// The Human Readable page of bar codes: whether the text is printed with the bars, above or below them, its
// spacing from the bars (always in inches), its alignment, whether its font is sized to fit, and its font
// (through the font dialog). A preview shows the bar code with the values of every page of the
// sheet. Two-dimensional, Postnet and FIM codes print no such text: the page is there, disabled.

#include "properties/CPropInterface.h"

#include <cstdint>
#include <memory>

class CDataObjPreview;
class TFontDlg;

class CBarCodeHumanReadPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 152;
    static constexpr int IDC_SIZE_TO_FIT = 1141;
    static constexpr int IDC_ABOVE = 1139;
    static constexpr int IDC_BELOW = 1140;
    static constexpr int IDC_SPACING = 1142;
    static constexpr int IDC_LEFT = 1033;
    static constexpr int IDC_CENTER = 1034;
    static constexpr int IDC_RIGHT = 1035;
    static constexpr int IDC_FULL = 1036;
    static constexpr int IDC_MORE_FONT = 1011;
    static constexpr int IDC_PREVIEW = 1205;
    static constexpr int IDC_PRINT = 1083;
    static constexpr float kMaxSpacingInches = 10.0f;

    explicit CBarCodeHumanReadPage(bool disabled);
    ~CBarCodeHumanReadPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    // After a symbology change: codes without human-readable text disable the page.
    void SetDisabled(bool disabled);
    CDataObjPreview* GetPreview() const;

    int32_t sizeToFit = -1;
    int32_t below = -1;
    float spacing;
    int32_t alignment = -1;
    int32_t printText = -1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    void RefreshPreview();
    void OnMoreFont();
    // Each time the page is shown (the first time from OnInitDialog): the preview takes the first bar code.
    void OnSetActive();
    void UpdatePrintEnable();
    void ApplyDisabled();

    bool disabled_;
    bool severalObjects_ = false;
    bool fontChanged_ = false;
    float loadedSpacing_ = 0;
    std::unique_ptr<TFontDlg> fontDialog_;
};
