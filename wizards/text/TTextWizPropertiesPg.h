/*
 * Declares a wizard page whose public members hold the edited values between LoadFrom, which fills
 * them, and SaveTo, which writes them to a text object. They are usable before the controls exist.
 */
#pragma once
// "Text Properties" of the text wizard: alignment, font face and size, text and background colour, with a
// preview of the object drawn with them.

#include "framework/core/gdi.h"
#include "wizards/base/TWizardPageBase.h"

class CDataObjPreview;
class CQVDLabel;
class CText;

class TTextWizPropertiesPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10010;
    static constexpr int IDC_LEFT = 1402;
    static constexpr int IDC_CENTER = 1403;
    static constexpr int IDC_RIGHT = 1404;
    static constexpr int IDC_FULL = 1405;
    static constexpr int IDC_FONT = 1406;
    static constexpr int IDC_SIZE = 1407;
    static constexpr int IDC_COLOR = 1110;
    static constexpr int IDC_BACKGROUND = 1450;
    static constexpr int IDC_MORE_COLOR = 1449;
    static constexpr int IDC_MORE_BACKGROUND = 1451;
    static constexpr int IDC_PREVIEW = 1205;

    TTextWizPropertiesPg();
    ~TTextWizPropertiesPg() override;

    void LoadFrom(const CText* text, CQVDLabel* label);
    void SaveTo(CText* text);

    QString face;
    // In points, fractions allowed; OnKillActive accepts nothing that is zero or less.
    double size = 0;
    fw::ColorRef color = 0;
    // A nonzero high byte means the background is not painted; the default is opaque white.
    fw::ColorRef background = 0xFFFFFF;
    int alignment = 0;

    CDataObjPreview* GetPreview() const { return preview_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    void UpdatePreview();
    void ShowColors();
    void PickColor(fw::ColorRef& which);
    void SizeTyped(const QString& text);

    CDataObjPreview* preview_ = nullptr;
    // Not owned. It is handed to the preview each time OnInitDialog runs, so the object must still
    // exist then.
    const CText* loaded_ = nullptr;
    CQVDLabel* label_ = nullptr;
};
