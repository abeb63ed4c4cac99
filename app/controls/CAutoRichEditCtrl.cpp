/*
 * Edits rich text and turns toolbar commands into changes of the document's formatting. Character
 * commands build a format that holds just the properties to change and merge it through
 * ApplyCharFormat, so other formatting survives; the style toggles first ask SelectionHas which
 * way to flip. Alignment and bullets work on whole paragraphs instead. RTF goes in and out through
 * the framework's reader and writer, which work directly on the editor's QTextDocument.
 */
#include "app/controls/CAutoRichEditCtrl.h"

#include "app/helpers/ColorPicking.h"
#include "framework/core/rtf/rtfreader.h"
#include "framework/core/rtf/rtfwriter.h"
#include "framework/ui/dialogs/color_dialog.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

#include <cmath>

CAutoRichEditCtrl::CAutoRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false); // pastes arrive as text; formatting comes from the toolbar and the RTF
}

void CAutoRichEditCtrl::GetRTFText(QString& out) const {
    out = fw::WriteRtf(*document());
}

void CAutoRichEditCtrl::SetRTFText(const QString& rtf) {
    fw::ReadRtf(rtf, *document());
}

void CAutoRichEditCtrl::GetText(QString& out) const {
    out = toPlainText();
}

// Tells the toggles how far a style reaches by testing the format of the text fragments that
// overlap the selection.
CAutoRichEditCtrl::Uniform
CAutoRichEditCtrl::SelectionHas(const std::function<bool(const QTextCharFormat&)>& has) const {
    const QTextCursor cursor = textCursor();
    // With a bare caret there is no text to test, so the format at the caret decides and the
    // answer cannot be mixed.
    if (!cursor.hasSelection()) return has(cursor.charFormat()) ? Uniform::all : Uniform::none;
    bool some = false, every = true;
    // Walk the selection character by character range: each fragment has one format.
    for (QTextBlock block = document()->findBlock(cursor.selectionStart());
         block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position(), end = start + fragment.length();
            // Both ranges exclude their end, so fragments that merely touch the selection are
            // skipped. With 5 to 10 selected, a fragment at 2 to 5 or 10 to 12 does not count,
            // while one at 4 to 6 does.
            if (end <= cursor.selectionStart() || start >= cursor.selectionEnd()) continue;
            if (has(fragment.charFormat()))
                some = true;
            else
                every = false;
        }
    }
    // The flag every is still true when no fragment was tested, as for a selection holding just a
    // paragraph break. Requiring some as well makes that case none, so a toggle then sets the
    // style.
    if (every && some) return Uniform::all;
    if (!some) return Uniform::none;
    return Uniform::mixed;
}

void CAutoRichEditCtrl::ToggleEffect(const std::function<bool(const QTextCharFormat&)>& has,
                                     const std::function<void(QTextCharFormat&, bool)>& set) {
    // Starts empty so that the merge touches the one property that set writes. None and mixed both
    // switch the style on; just a fully styled selection switches it off.
    QTextCharFormat format;
    set(format, SelectionHas(has) != Uniform::all);
    ApplyCharFormat(format);
}

// textCursor() returns a copy, so without a selection the first merge is lost with it; the second
// one then sets the format of the text typed next.
void CAutoRichEditCtrl::ApplyCharFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void CAutoRichEditCtrl::ToggleBold() {
    // The test accepts heavier weights too: text of weight 800 counts as bold and goes to Normal,
    // while weight 600 does not and is raised to Bold.
    ToggleEffect([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; },
                 [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void CAutoRichEditCtrl::ToggleItalic() {
    ToggleEffect([](const QTextCharFormat& f) { return f.fontItalic(); },
                 [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void CAutoRichEditCtrl::ToggleUnderline() {
    ToggleEffect([](const QTextCharFormat& f) { return f.fontUnderline(); },
                 [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void CAutoRichEditCtrl::ToggleStrikeOut() {
    ToggleEffect([](const QTextCharFormat& f) { return f.fontStrikeOut(); },
                 [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); });
}

// Subscript and superscript are two values of one property, so switching one on replaces the
// other, and switching it off returns the text to the normal baseline.
void CAutoRichEditCtrl::ToggleSubscript() {
    ToggleEffect([](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; },
                 [](QTextCharFormat& f, bool on) {
                     f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
                 });
}

void CAutoRichEditCtrl::ToggleSuperscript() {
    ToggleEffect([](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; },
                 [](QTextCharFormat& f, bool on) {
                     f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
                 });
}

// Merges into the paragraphs the selection touches, or the caret's own, and leaves their indents
// and lists as they are.
void CAutoRichEditCtrl::SetAlignment(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    textCursor().mergeBlockFormat(format);
}

void CAutoRichEditCtrl::AlignLeft() {
    // AlignAbsolute keeps left meaning left; without it Qt mirrors the alignment in right-to-left
    // paragraphs.
    SetAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void CAutoRichEditCtrl::AlignCenter() {
    SetAlignment(Qt::AlignHCenter);
}

void CAutoRichEditCtrl::AlignRight() {
    SetAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void CAutoRichEditCtrl::ToggleBullets() {
    QTextCursor cursor = textCursor();
    // Bulleted throughout: every paragraph of the selection leaves its list; otherwise they all get bullets.
    bool allBulleted = true;
    // Both loops include this block, so a selection that ends at the very start of a paragraph
    // takes that paragraph in as well.
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        const QTextList* list = block.textList();
        // A numbered or otherwise marked list counts as not bulleted, so its paragraphs are turned
        // into bullets rather than freed from their list.
        if (!list || list->format().style() != QTextListFormat::ListDisc) allBulleted = false;
        if (block == last) break;
    }
    // Groups the changes below into one step, so a single undo takes back the whole toggle.
    cursor.beginEditBlock();
    if (allBulleted) {
        for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (QTextList* list = block.textList()) list->remove(block);
            QTextCursor at(block);
            // Must be read after the block has left its list: a format fetched earlier would still
            // name the list and put the block back into it.
            QTextBlockFormat plain = block.blockFormat();
            plain.setIndent(0);
            at.setBlockFormat(plain);
            if (block == last) break;
        }
    } else {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        cursor.createList(bullets);
    }
    cursor.endEditBlock();
}

void CAutoRichEditCtrl::ChooseTextColor() {
    const fw::ColorRef current = fw::FromQColor(textCursor().charFormat().foreground().color());
    const fw::ColorRef chosen = PickColor(current, window());
    // Picking the colour already at the caret counts as no choice: the text stays as it is and the
    // colour is not remembered as the last one.
    if (chosen == current) return;
    lastTextColor_ = chosen;
    QTextCharFormat format;
    format.setForeground(fw::ToQColor(chosen));
    ApplyCharFormat(format);
}

void CAutoRichEditCtrl::ChooseBackColor() {
    // The dialog starts from colour 0, black, whatever the current background is; no result leaves
    // the text unchanged.
    const std::optional<fw::ColorRef> chosen = fw::ChooseColor(0, window());
    if (!chosen) return;
    QTextCharFormat format;
    format.setBackground(fw::ToQColor(*chosen));
    ApplyCharFormat(format);
}

void CAutoRichEditCtrl::SetFontName(const QString& face) {
    QTextCharFormat format;
    // Longer names are cut to 31 characters without notice.
    format.setFontFamilies({face.left(kMaxFaceLength)});
    ApplyCharFormat(format);
}

void CAutoRichEditCtrl::SetFontSize(float points) {
    // The editor keeps sizes in twips, as the RTF stores them (half points there).
    const long twips = std::lround(double(points) * 20.0);
    // The size is rounded to a twentieth of a point: 10.52 gives 210 twips, hence 10.5 points.
    // Zero, negative and tiny sizes such as 0.02, which rounds to 0 twips, are ignored.
    if (twips <= 0) return;
    QTextCharFormat format;
    format.setFontPointSize(twips / 20.0);
    ApplyCharFormat(format);
}

void CAutoRichEditCtrl::MoveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    // The moved cursor is a copy and has to be set back; moving it also drops the selection.
    setTextCursor(cursor);
}
