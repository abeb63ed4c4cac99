#pragma once
// The Font page of the text sheet: rotation, leading, letter spacing, alignment, the four colours and,
// through the font dialog ("More ..."), face, size, style, outline, shadow direction and width. A preview
// shows the first text with every page's present values (one text only).

#include "framework/core/gdi.h"
#include "properties/CPropInterface.h"

#include <cstdint>
#include <memory>

class CTextPreview;
class TFontDlg;

class CTextFontPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1551;
    static constexpr int IDC_ROTATION = 1007;
    static constexpr int IDC_LEADING = 1008;
    static constexpr int IDC_SPACING = 1009;
    static constexpr int IDC_CHAR_SPACING = 1010;
    static constexpr int IDC_MORE_FONT = 1011;
    static constexpr int IDC_FOREGROUND = 1014;
    static constexpr int IDC_BACKGROUND = 1015;
    static constexpr int IDC_FILL = 1016;
    static constexpr int IDC_SHADOW_COLOR = 1017;
    static constexpr int IDC_LEFT = 1033;
    static constexpr int IDC_CENTER = 1034;
    static constexpr int IDC_RIGHT = 1035;
    static constexpr int IDC_FULL = 1036;
    static constexpr int IDC_FOREGROUND_MORE = 1037;
    static constexpr int IDC_FILL_MORE = 1038;
    static constexpr int IDC_SHADOW_MORE = 1039;
    static constexpr int IDC_BACKGROUND_MORE = 1040;
    static constexpr int IDC_PREVIEW = 1205;
    static constexpr float kMinLeading = 1.0f;
    static constexpr float kMaxLeading = 720.0f;
    static constexpr int kShadowSouthEast = 4;

    CTextFontPage();
    ~CTextFontPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    TFontDlg& GetFontDialog() const { return *fontDlg_; }
    CTextPreview* GetPreview() const;

    float leading;     // points
    float rotation;    // degrees
    float charSpacing; // points
    int32_t alignment = -1;
    uint8_t spacing = 0xFF;
    fw::ColorRef shadowColor = 0xFFFFFFFFu;
    fw::ColorRef foreground = 0xFFFFFFFFu;
    fw::ColorRef fill = 0xFFFFFFFFu;
    fw::ColorRef background = 0xFFFFFFFFu;
    bool fontChanged = false;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnSpacingChanged();
    void OnShadowColorChanged();
    void OnMoreFont();
    void PickColorOf(fw::ColorRef& field);
    // Shows the first text with every page's values (one text), or greys the preview out.
    void ShowPreview();
    void RefreshPreview();
    // The controls' values without messages: what does not parse keeps the field's value.
    void ReadQuietly();

    std::unique_ptr<TFontDlg> fontDlg_;
};
