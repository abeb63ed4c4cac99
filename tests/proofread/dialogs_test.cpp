// The component's options dialog and its interactive check, driven headless through the modal hook.

#include "SpellTestSupport.h"

#include "proofread/HunspellComponent.h"
#include "proofread/SpellCheckDialog.h"
#include "proofread/SpellOptionsDialog.h"
#include "proofread/TPolarSpellChecker.h"

#include "framework/testing/modal_script.h"

#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using Option = SpellComponent::Option;
using fw::test::DialogDriver;

// A real component is used here, with the installed lexicon loaded through the checker. The script
// object answers modal dialogs, so each test registers its handler before the call that opens the
// dialog.
struct ProofreadDialogs : ::testing::Test {
    HunspellComponent* component = new HunspellComponent;
    TPolarSpellChecker checker{std::unique_ptr<SpellComponent>(component)};
    fw::test::ModalScript ms;
    ProofreadDialogs() { checker.AddLexicon(InstalledLexicon()); }
};

TEST_F(ProofreadDialogs, OptionsDialogAppliesOnlyWhenAccepted) {
    // Cancel has to come first: both rounds expect the starting values when the dialog opens, and
    // the changes accepted by OK would break that in a second round.
    for (const int button : {fw::IDCANCEL, fw::IDOK}) {
        ms.On<SpellOptionsDialog>([&](DialogDriver& d) {
            EXPECT_EQ(d.Check(SpellOptionsDialog::IDC_CHECK_AS_YOU_TYPE), 1);
            EXPECT_EQ(d.Check(SpellOptionsDialog::IDC_IGNORE_UPPERCASE), 0);
            d.SetCheck(SpellOptionsDialog::IDC_CHECK_AS_YOU_TYPE, 0);
            d.SetCheck(SpellOptionsDialog::IDC_IGNORE_UPPERCASE, 1);
            d.SelectString(SpellOptionsDialog::IDC_UNDERLINE_COLOR, "blue");
            return d.Press(button);
        });
        // After Cancel the three edited settings keep their old values (on, off, "red"); after OK
        // they hold the new ones (off, on, "blue").
        EXPECT_EQ(checker.ShowOptionsDialog(), button == fw::IDOK);
        EXPECT_EQ(checker.IsAutoCheckEnabled(), button != fw::IDOK);
        EXPECT_EQ(component->GetOption(Option::ignoreUppercase), button == fw::IDOK);
        EXPECT_EQ(component->GetTextOption(), button == fw::IDOK ? "blue" : "red");
    }
    ASSERT_EQ(ms.Log().size(), 2u);
    EXPECT_EQ(ms.Log()[0].caption, "Spelling Options");
}

// Three words stop the dialog in turn: "Teh" is changed, the first "recieved" is passed once, and
// the second is ignored for good, which leaves nothing to show and ends the dialog.
TEST_F(ProofreadDialogs, InteractiveCheckChangesAndIgnoresWords) {
    QLineEdit edit("Teh label is recieved, recieved twice");
    QLineEdit other;
    // Another window is attached beforehand so that the test can see it return after the check of
    // edit.
    checker.AttachToWindow(&other);
    ms.On<SpellCheckDialog>([](DialogDriver& d) {
        EXPECT_EQ(d.Text(SpellCheckDialog::IDC_NOT_IN_DICTIONARY), "Teh");
        d.SetText(SpellCheckDialog::IDC_CHANGE_TO, "The");
        d.Click(SpellCheckDialog::IDC_CHANGE);
        EXPECT_EQ(d.Text(SpellCheckDialog::IDC_NOT_IN_DICTIONARY), "recieved");
        // Picking a suggestion copies it into the change field, but the text is not altered until
        // Change is clicked, so the Ignore that follows leaves the word as it was.
        d.SelectString(SpellCheckDialog::IDC_SUGGESTIONS, "received");
        EXPECT_EQ(d.Text(SpellCheckDialog::IDC_CHANGE_TO), "received");
        d.Click(SpellCheckDialog::IDC_IGNORE); // this once only
        EXPECT_EQ(d.Text(SpellCheckDialog::IDC_NOT_IN_DICTIONARY), "recieved");
        d.Click(SpellCheckDialog::IDC_IGNORE_ALL);
        EXPECT_TRUE(d.IsEnded());
    });
    checker.CheckWindow(&edit);
    EXPECT_EQ(edit.text(), "The label is recieved, recieved twice");
    EXPECT_TRUE(edit.isUndoAvailable());
    // Ignore All reaches the checker's own list through the ignore event, whereas the single
    // Ignore leaves no entry. The text then passes although "recieved" is still in it twice.
    EXPECT_EQ(checker.IgnoredWords(), QStringList{"recieved"});
    EXPECT_FALSE(checker.TextHasErrors(edit.text()));
    EXPECT_EQ(component->GetWindow(), &other);
    // The checker turned the component's closing message off.
    EXPECT_TRUE(ms.MessageIds().empty());
    ASSERT_EQ(ms.Log().size(), 1u);
    EXPECT_EQ(ms.Log()[0].caption, "Spelling");
}

TEST_F(ProofreadDialogs, InteractiveCheckKeepsTheFormattingOfRichText) {
    QTextEdit edit;
    edit.setHtml("<b>Teh</b> label");
    // Set after the checker was built, because its constructor switches this message off; the
    // message id expected at the end depends on it.
    component->SetOption(Option::showCompletionMessage, true);
    ms.On<SpellCheckDialog>([](DialogDriver& d) {
        d.SetText(SpellCheckDialog::IDC_CHANGE_TO, "The");
        d.Click(SpellCheckDialog::IDC_CHANGE);
    });
    checker.CheckWindow(&edit);
    EXPECT_EQ(edit.toPlainText(), "The label");
    QTextCursor cursor(edit.document());
    // charFormat describes the character before the cursor, so position 2 looks at the "h" of the
    // replaced word. Replacing the whole text as plain text would lose the bold weight here.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{30718});
}

// No handler is registered for the spelling dialog; the check still leaves one log entry, whose
// result is IDOK.
TEST_F(ProofreadDialogs, TextWithoutErrorsShowsNoDialog) {
    QLineEdit edit("Nothing wrong here");
    checker.CheckWindow(&edit);
    ASSERT_EQ(ms.Log().size(), 1u);
    EXPECT_EQ(ms.Log()[0].result, fw::IDOK);
}

} // namespace
