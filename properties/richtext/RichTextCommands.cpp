/*
 * Maps a toolbar id to one editor call and, for the four styles and the alignment, to a matching
 * change of the caller's whole-text settings. The setting is changed before the editor is called.
 */
#include "properties/richtext/RichTextCommands.h"

#include "app/controls/CAutoRichEditCtrl.h"

namespace richtext {

namespace {
// Inverting is relative to the stored value, so a caller that wants a style on, as CRichTextDlg
// does at start, sets the flag to 0 first.
void InvertStyleFlag(int32_t& flag) {
    flag = flag == 1 ? 0 : 1;
}
} // namespace

void RunCommand(CAutoRichEditCtrl& editor, int id, const WholeTextSettings& settings) {
    switch (id) {
    case kIdBold:
        InvertStyleFlag(settings.bold);
        editor.ToggleBold();
        break;
    case kIdItalic:
        InvertStyleFlag(settings.italic);
        editor.ToggleItalic();
        break;
    case kIdUnderline:
        InvertStyleFlag(settings.underline);
        editor.ToggleUnderline();
        break;
    case kIdStrikeOut:
        InvertStyleFlag(settings.strikeOut);
        editor.ToggleStrikeOut();
        break;
    // From here to the colours, no whole-text setting exists, so the editor alone changes.
    case kIdSuperscript:
        editor.ToggleSuperscript();
        break;
    case kIdSubscript:
        editor.ToggleSubscript();
        break;
    case kIdTextColor:
        editor.ChooseTextColor();
        break;
    case kIdBackColor:
        editor.ChooseBackColor();
        break;
    case kIdAlignLeft:
        // Alignment is assigned, not inverted: repeating the command gives the same result.
        settings.alignment = 0;
        editor.AlignLeft();
        break;
    case kIdAlignCenter:
        settings.alignment = 1;
        editor.AlignCenter();
        break;
    case kIdAlignRight:
        settings.alignment = 2;
        editor.AlignRight();
        break;
    case kIdBullets:
        editor.ToggleBullets();
        break;
    default:
        break;
    }
}

} // namespace richtext
