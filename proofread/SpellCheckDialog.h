#pragma once
// "Spelling": the interactive check of one edit control. Shows each misspelt word with suggestions; Change
// edits the control itself (one undo step each), Ignore skips the word here, Ignore All ignores it from
// now on, Add to Dictionary learns it. Ends by itself after the last word.

#include "framework/ui/dialogs/dialog.h"

#include "proofread/MisspeltWords.h"

#include <QPointer>

class HunspellComponent;

class SpellCheckDialog : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 30710;
    static constexpr int IDC_NOT_IN_DICTIONARY = 1101;
    static constexpr int IDC_CHANGE_TO = 1102;
    static constexpr int IDC_SUGGESTIONS = 1103;
    static constexpr int IDC_IGNORE = 1110;
    static constexpr int IDC_IGNORE_ALL = 1111;
    static constexpr int IDC_ADD = 1112;
    static constexpr int IDC_CHANGE = 1113;

    SpellCheckDialog(HunspellComponent& component, QWidget* window);

    int ChangeCount() const { return changes_; }

    // The text of an edit control, and a replacement made the way the user's typing would make it.
    static QString WindowText(const QWidget* window);
    static void ReplaceInWindow(QWidget* window, int start, int length, const QString& text);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    // Shows the next misspelt word at or after position; ends the dialog when there is none.
    void ShowNext(int position);
    void Change();
    void Skip() { ShowNext(current_.start + current_.length); }

    HunspellComponent& component_;
    QPointer<QWidget> window_;
    WordRange current_;
    int changes_ = 0;
};
