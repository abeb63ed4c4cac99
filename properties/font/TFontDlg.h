#pragma once
// The font chooser of texts (and of bar codes' human-readable text): face, style, size, underline and
// strike-out, outline, shadow direction and character width, with a live preview. It loads one or more text
// objects with the mixed-value rule: an attribute on which they disagree shows no selection (or an
// indeterminate box) and is left alone unless the user picks a value, so OK writes only what was changed.

#include "framework/ui/dialogs/dialog.h"
#include "properties/font/FontChoice.h"

#include <cstdint>

class CQVDLabel;
class CText;

class TFontDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1543;
    static constexpr int IDC_FACE = 1136;
    static constexpr int IDC_STYLE = 1137;
    static constexpr int IDC_SIZE = 1138;
    static constexpr int IDC_STRIKEOUT = 1040;
    static constexpr int IDC_UNDERLINE = 1041;
    static constexpr int IDC_OUTLINE = 1042;
    static constexpr int IDC_WIDTH = 1008;
    static constexpr int IDC_PREVIEW = 1092;
    static constexpr int IDC_SHADOW = 1111;
    static constexpr unsigned kMsgSizeNotPositive = 90200;

    explicit TFontDlg(QWidget* parent = nullptr);

    // Merges one object into the dialog (call once per edited object, in order).
    void LoadFromObject(const CText* text, bool toDefaults);
    // Writes what the dialog holds into one object, skipping what is still mixed.
    void ApplyToObject(CText* text, bool toDefaults) const;
    void SetShadowDirection(int direction);
    void SetLabel(CQVDLabel* label) { label_ = label; }
    // The font as ApplyToObject would write it over base.
    LogFont ChosenFont(const LogFont& base) const { return choice.ChosenFont(base); }

    FontChoice choice;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void RefreshPreview();
    bool loaded_ = false;
    CQVDLabel* label_ = nullptr;
};
