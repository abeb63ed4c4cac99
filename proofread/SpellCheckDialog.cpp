/*
 * Walks through the misspelt words of an edit control, one at a time. ShowNext reads the control's
 * text, asks the component for the misspelt ranges and keeps the first one at or after a position
 * in current_. The buttons act on current_ and then call ShowNext again with the position to go on
 * from, until no word is left. Since text and ranges are fetched anew at each step, a replacement
 * of another length needs no correction of later positions.
 */
#include "proofread/SpellCheckDialog.h"

#include "proofread/HunspellComponent.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {

constexpr unsigned kSpellCaptionId = 30710;
constexpr unsigned kNotInDictionaryId = 30711;
constexpr unsigned kSuggestionsId = 30712;
constexpr unsigned kIgnoreId = 30713;
constexpr unsigned kIgnoreAllId = 30714;
constexpr unsigned kAddId = 30715;
constexpr unsigned kChangeId = 30716;
constexpr unsigned kChangeToId = 30717;
constexpr unsigned kCompleteId = 30718;

// Selects the range by moving the cursor while its anchor stays at start, then types over it:
// start 4 and length 3 select positions 4 to 7. insertText removes the selection and inserts in
// one undo step; an empty text just deletes.
void ReplaceInDocument(QTextDocument* document, int start, int length, const QString& text) {
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

} // namespace

SpellCheckDialog::SpellCheckDialog(HunspellComponent& component, QWidget* window)
    : fw::Dialog(IDD, window), component_(component), window_(window) {}

// A null or unsupported widget gives an empty text. The offsets found in the result are used as
// document positions in ReplaceInWindow, which works because toPlainText turns each paragraph
// break into a single character.
QString SpellCheckDialog::WindowText(const QWidget* window) {
    if (auto* line = qobject_cast<const QLineEdit*>(window)) return line->text();
    if (auto* text = qobject_cast<const QTextEdit*>(window)) return text->toPlainText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(window)) return plain->toPlainText();
    return {};
}

void SpellCheckDialog::ReplaceInWindow(QWidget* window, int start, int length, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(window)) {
        // insert replaces the selection and can be undone, whereas setText would clear the line's
        // undo history.
        line->setSelection(start, length);
        line->insert(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(window)) {
        ReplaceInDocument(rich->document(), start, length, text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window)) {
        ReplaceInDocument(plain->document(), start, length, text);
    }
}

void SpellCheckDialog::CreateControls() {
    setWindowTitle(fw::Str(kSpellCaptionId));
    auto* word = AddControl<QLineEdit>(IDC_NOT_IN_DICTIONARY);
    word->setReadOnly(true);
    auto* changeTo = AddControl<QLineEdit>(IDC_CHANGE_TO);
    auto* suggestions = AddControl<QListWidget>(IDC_SUGGESTIONS);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(fw::Str(kNotInDictionaryId), this), 0, 0);
    grid->addWidget(word, 0, 1);
    grid->addWidget(new QLabel(fw::Str(kChangeToId), this), 1, 0);
    grid->addWidget(changeTo, 1, 1);
    grid->addWidget(new QLabel(fw::Str(kSuggestionsId), this), 2, 0);
    // The list covers rows 2 to 5, so the Close box goes to row 6. The four action buttons fill
    // rows 0 to 3 of column 2.
    grid->addWidget(suggestions, 2, 1, 4, 1);
    const std::pair<int, unsigned> buttons[] = {
        {IDC_IGNORE, kIgnoreId}, {IDC_IGNORE_ALL, kIgnoreAllId}, {IDC_ADD, kAddId}, {IDC_CHANGE, kChangeId}};
    int row = 0;
    for (const auto& [id, textId] : buttons)
        grid->addWidget(AddControl<QPushButton>(id, fw::Str(textId)), row++, 2);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    RegisterControl(fw::IDCANCEL, box->button(QDialogButtonBox::Close));
    grid->addWidget(box, 6, 0, 1, 3);

    OnNotify(IDC_SUGGESTIONS, fw::Notify::SelChange, [this] {
        // There may be no current item, for example when ShowNext clears the list, so the pointer
        // is tested before use.
        if (auto* item = Item<QListWidget>(IDC_SUGGESTIONS)->currentItem()) SetDlgItemText(IDC_CHANGE_TO, item->text());
    });
    // Change reads only the IDC_CHANGE_TO field; the selection handler above has already copied
    // the clicked suggestion there.
    OnNotify(IDC_SUGGESTIONS, fw::Notify::DblClk, [this] { Change(); });
    OnClicked(IDC_IGNORE, [this] { Skip(); });
    OnClicked(IDC_IGNORE_ALL, [this] {
        // The word is ignored before Skip, because Skip checks the text again and could otherwise
        // stop at the word's next occurrence.
        component_.IgnoreAll(current_.word);
        Skip();
    });
    OnClicked(IDC_ADD, [this] {
        component_.AddToDictionary(current_.word);
        Skip();
    });
    OnClicked(IDC_CHANGE, [this] { Change(); });
}

bool SpellCheckDialog::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // With no misspelt word in the text this already ends the dialog during its initialization.
    ShowNext(0);
    return true;
}

void SpellCheckDialog::ShowNext(int position) {
    const QString text = WindowText(window_);
    for (const WordRange& range : component_.MisspeltWords(text)) {
        // Words before position were dealt with earlier and stay skipped even if they are still
        // misspelt.
        if (range.start < position) continue;
        current_ = range;
        SetDlgItemText(IDC_NOT_IN_DICTIONARY, range.word);
        auto* list = Item<QListWidget>(IDC_SUGGESTIONS);
        list->clear();
        list->addItems(component_.Suggestions(range.word));
        // Without suggestions the word itself is offered, so pressing Change at once leaves the
        // text as it was.
        SetDlgItemText(IDC_CHANGE_TO, list->count() > 0 ? list->item(0)->text() : range.word);
        return;
    }
    if (component_.GetOption(SpellComponent::Option::showCompletionMessage))
        fw::AfxMessageBox(kCompleteId, fw::MB_ICONINFORMATION);
    EndDialog(fw::IDOK);
}

void SpellCheckDialog::Change() {
    // window_ is a QPointer and turns null if the edit control is destroyed while the dialog is
    // open.
    if (!window_) {
        EndDialog(fw::IDCANCEL);
        return;
    }
    const QString replacement = GetDlgItemText(IDC_CHANGE_TO);
    int start = current_.start;
    int length = current_.length;
    if (replacement.isEmpty()) {
        // Deleting a word (a repeated one) takes the blanks before it along.
        const QString text = WindowText(window_);
        // In "the the cat" the second "the" has start 4 and length 3; the blank before it makes
        // that 3 and 4, and "the cat" remains.
        while (start > 0 && text[start - 1].isSpace()) {
            --start;
            ++length;
        }
    }
    ReplaceInWindow(window_, start, length, replacement);
    ++changes_;
    // Goes on behind the inserted text, so the user's replacement is not checked itself: a
    // 5-letter word put at 10 continues at 15.
    ShowNext(start + int(replacement.size()));
}
