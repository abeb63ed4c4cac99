#pragma once
// The last page of the rich-text wizard: a formatting toolbar, font and size boxes and a rich-text editor.
// For a constant the user writes and formats the text itself here; for data from another source the editor
// is disabled and the toolbar and boxes set the whole object's formatting, since the text comes from the
// data source at print time.

#include "framework/core/gdi.h"
#include "properties/richtext/RichTextCommands.h"
#include "wizards/base/TWizardPageBase.h"

#include <QString>

#include <cstdint>

class CAutoRichEditCtrl;
class CDataSource;
class CRichText;

class TRichTextPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10019;
    static constexpr int IDC_EDITOR = 1016;
    static constexpr int IDC_FONT_NAME = 1017;
    static constexpr int IDC_FONT_SIZE = 1018;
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
    static constexpr int ID_BACK_COLOR = richtext::kIdBackColor;
    static constexpr fw::ColorRef kNoColor = 0xFFFFFFFFu;

    TRichTextPg();
    ~TRichTextPg() override;

    // The editor's text is the object's header followed by the source's data; the whole-object formatting
    // comes from the object.
    void LoadFrom(const CRichText* richText, const CDataSource* source);
    // The editor's text becomes the object's header and the source's data; unless the wizard finished with a
    // constant, the formatting chosen here becomes the whole object's.
    void SaveTo(CRichText* richText, CDataSource* source);

    CAutoRichEditCtrl* GetEditor() const;
    // Runs one of the toolbar's commands, as its button does.
    void RunCommand(int id);

    // -1: not set (the object's own setting stays).
    int32_t bold = -1;
    int32_t italic = -1;
    int32_t underline = -1;
    int32_t strikeOut = -1;
    int32_t size = -1; // twips
    QString face = QString(QChar(0xFFFF));
    int32_t alignment = -1;
    fw::ColorRef color = kNoColor;
    bool constantResult = false;
    QString rtfText;
    QString plainText;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    bool WorkingSourceIsConstant() const;
    void OnFontName();
    void OnFontSize();
    void ShowSelectionFont();
    void SelectFace(const QString& wanted);
};
