#pragma once
// The Data page of the rich-text sheet: the formatted text in a rich-text editor with a formatting toolbar,
// a font name and a font size combo. For one text with constant data the user edits the text itself; for
// several texts (or data from another source) the editor holds a sample whose formatting becomes the texts'
// whole-text settings and header.

#include "framework/core/gdi.h"
#include "properties/CPropInterface.h"
#include "properties/richtext/RichTextCommands.h"

#include <QString>

#include <cstdint>
#include <memory>

class CAutoRichEditCtrl;
class CDataSource;

class CRichTextDlg : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1561;
    static constexpr int IDC_EDITOR = 1016;
    static constexpr int IDC_FONT_NAME = 1017;
    static constexpr int IDC_FONT_SIZE = 1018;
    static constexpr int IDC_DATA_TYPE = 1150;
    static constexpr int IDC_DATA_TYPE_OPTIONS = 1138;
    static constexpr int IDC_CHECK_SPELLING = 1498;
    // The toolbar's commands.
    static constexpr int ID_BOLD = richtext::kIdBold;
    static constexpr int ID_ITALIC = richtext::kIdItalic;
    static constexpr int ID_UNDERLINE = richtext::kIdUnderline;
    static constexpr int ID_STRIKEOUT = richtext::kIdStrikeOut;
    static constexpr int ID_SUPERSCRIPT = richtext::kIdSuperscript;
    static constexpr int ID_SUBSCRIPT = richtext::kIdSubscript;
    static constexpr int ID_TEXT_COLOR = richtext::kIdTextColor;
    static constexpr int ID_ALIGN_LEFT = richtext::kIdAlignLeft;
    static constexpr int ID_ALIGN_CENTER = richtext::kIdAlignCenter;
    static constexpr int ID_ALIGN_RIGHT = richtext::kIdAlignRight;
    static constexpr int ID_BULLETS = richtext::kIdBullets;

    explicit CRichTextDlg(bool annotationMode = false);
    ~CRichTextDlg() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    void OnOK() override;
    void OnCancel() override;
    CAutoRichEditCtrl* GetEditor() const;
    // Runs one of the toolbar's commands, as its button does.
    void RunCommand(int id);

    QString rtfText;
    bool severalObjects = false;
    int32_t bold = -1;
    int32_t italic = -1;
    int32_t underline = -1;
    int32_t strikeOut = -1;
    int32_t size = -1; // twips
    QString face;
    int32_t alignment = -1;
    fw::ColorRef textColor = 0xFFFFFFFFu;
    QString plainText;
    int kind = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnFontName();
    void OnFontSize();
    void ShowSelectionFont();
    void OnDataTypeChanged();
    void OnCheckSpelling();
    void OnDataTypeOptions();
    void EnableForKind();
    CDataSource* FirstSource() const;

    bool annotationMode_;
    // Set by OK for texts whose formatting lives in their text: the whole-text settings they agreed on are
    // taken off (bold, italic, underline, strike-out, size, alignment; the colour).
    bool clearSetting_[6] = {};
    bool clearColor_ = false;
    bool toDefaults_ = false;
    // The first text's data source before the first change of kind, kept for Cancel.
    std::unique_ptr<CDataSource> keptSource_;
};
