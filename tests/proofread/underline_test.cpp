// Check-as-you-type: misspelt words underlined in the attached edit control, the text itself untouched.

#include "SpellTestSupport.h"

#include "proofread/HunspellComponent.h"
#include "proofread/TPolarSpellChecker.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using Option = SpellComponent::Option;

// Returns an empty list when there is no underliner as well as when nothing is underlined; tests
// that need to tell these apart look at Underliner() itself.
QStringList Underlined(HunspellComponent& component) {
    QStringList words;
    if (EditUnderliner* underliner = component.Underliner())
        for (const WordRange& range : underliner->Underlined())
            words.append(range.word);
    return words;
}

// Counts the extra formats laid over the blocks for display, which are kept apart from the
// character formats stored in the document. Zero after detaching means no underline was left
// behind.
int DocumentFormatCount(QTextDocument* document) {
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += int(block.layout()->formats().size());
    return count;
}

// The lexicon is added before any window is attached, so the first check already has a dictionary
// to work with.
struct ProofreadUnderline : ::testing::Test {
    HunspellComponent* component = new HunspellComponent;
    TPolarSpellChecker checker{std::unique_ptr<SpellComponent>(component)};
    ProofreadUnderline() { checker.AddLexicon(InstalledLexicon()); }
};

// Runs the same steps for both multi-line controls, which share the QTextDocument interface used
// here. The caller passes one component to both runs, so the function has to undo what it changes.
template <class Edit> void CheckTextEdit(TPolarSpellChecker& checker, HunspellComponent& component) {
    SCOPED_TRACE(Edit::staticMetaObject.className());
    Edit edit;
    // setPlainText also clears the undo history, so the single undo near the end can take back
    // just the inserted word.
    edit.setPlainText("Teh barcode\nis recieved");
    checker.AttachToWindow(&edit);
    EXPECT_EQ(Underlined(component), (QStringList{"Teh", "recieved"}));

    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" wrod");
    EXPECT_EQ(Underlined(component), (QStringList{"Teh", "recieved", "wrod"}));
    EXPECT_EQ(edit.toPlainText(), "Teh barcode\nis recieved wrod");

    // Ignoring a word has to refresh the underlines at once, without an edit of the text to
    // trigger it.
    component.IgnoreAll("wrod");
    EXPECT_EQ(Underlined(component), (QStringList{"Teh", "recieved"}));

    checker.AttachToWindow(nullptr);
    EXPECT_EQ(component.Underliner(), nullptr);
    EXPECT_EQ(DocumentFormatCount(edit.document()), 0);
    // Underlining never became an edit of its own.
    edit.document()->undo();
    EXPECT_EQ(edit.toPlainText(), "Teh barcode\nis recieved");
    // Without this "wrod" would still be ignored in the run for the second control, and the check
    // after the insertion would fail there.
    component.ClearIgnoredWords();
}

TEST_F(ProofreadUnderline, TextEdits) {
    CheckTextEdit<QTextEdit>(checker, *component);
    CheckTextEdit<QPlainTextEdit>(checker, *component);
}

// A line edit has no text document to inspect, so the test relies on its text, modified flag and
// undo state to show that underlining left no edit behind.
TEST_F(ProofreadUnderline, LineEdit) {
    QLineEdit edit("Teh barcode");
    checker.AttachToWindow(&edit);
    EXPECT_EQ(Underlined(*component), QStringList{"Teh"});
    // Replacing the whole text must drop the underline of "Teh" and mark the new text afresh.
    edit.setText("A GTIN wrod");
    EXPECT_EQ(Underlined(*component), QStringList{"wrod"});
    EXPECT_EQ(edit.text(), "A GTIN wrod");
    EXPECT_FALSE(edit.isModified());
    EXPECT_FALSE(edit.isUndoAvailable());
    checker.AttachToWindow(nullptr);
    EXPECT_EQ(component->Underliner(), nullptr);
    EXPECT_EQ(edit.text(), "A GTIN wrod");
}

TEST_F(ProofreadUnderline, FollowsTheCheckAsYouTypeSwitchAndTheWindow) {
    QLineEdit edit("Teh barcode");
    // Attaching with the switch off creates no underliner, but the window is remembered: turning
    // the switch on later underlines it without a second attach.
    component->SetOption(Option::checkAsYouType, false);
    checker.AttachToWindow(&edit);
    EXPECT_EQ(component->Underliner(), nullptr);
    component->SetOption(Option::checkAsYouType, true);
    EXPECT_EQ(Underlined(*component), QStringList{"Teh"});
    {
        // Destroyed at the end of this block while still attached. The component has to notice and
        // forget both the window and its underliner, or it would keep a dangling pointer.
        QLineEdit gone("wrod");
        checker.AttachToWindow(&gone);
        EXPECT_EQ(Underlined(*component), QStringList{"wrod"});
    }
    // The window went away while attached.
    EXPECT_EQ(component->Underliner(), nullptr);
    EXPECT_EQ(component->GetWindow(), nullptr);
}

} // namespace
