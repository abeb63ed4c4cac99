// The spell checker's conversation with its component: the calls it makes, in order, and the events it
// listens to.

#include "RecordingComponent.h"

#include "proofread/TPolarSpellChecker.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The checker owns the component, while the raw pointer lets a test look inside it for as long as
// the checker lives. The pointer is declared first because members are initialised in declaration
// order and the checker's initialiser uses it.
struct ProofreadChecker : ::testing::Test {
    RecordingComponent* component = new RecordingComponent;
    std::unique_ptr<TPolarSpellChecker> checker{new TPolarSpellChecker(std::unique_ptr<SpellComponent>(component))};
    QLineEdit a, b;

    ProofreadChecker() {
        component->windowNames = {{&a, "A"}, {&b, "B"}};
        // Drops the call made while the checker was constructed, so the logs compared below start
        // with the test's own calls.
        component->ClearLog();
    }
};

// The log must be read inside the inner block, because the component is destroyed together with
// the checker at its end.
TEST(ProofreadCheckerLifetime, ConnectsAtCreationAndDisconnectsAtDestruction) {
    auto* component = new RecordingComponent;
    {
        TPolarSpellChecker checker{std::unique_ptr<SpellComponent>(component)};
        EXPECT_EQ(component->calls, QStringList{"put 5 0"});
        EXPECT_EQ(component->ConnectionCount(), 1);
    }
    // The component went with the checker; a null component leaves a checker that does nothing.
    TPolarSpellChecker empty{nullptr};
    // Without a component a misspelt word counts as no error and saving reports failure, yet
    // adding a lexicon still reports success.
    EXPECT_FALSE(empty.TextHasErrors("wrod"));
    EXPECT_FALSE(empty.SaveOptions("/nonexistent/x.opt"));
    EXPECT_TRUE(empty.AddLexicon("x"));
}

// The window is put before the attached switch in both directions; detaching is the same pair of
// calls with null and 0.
TEST_F(ProofreadChecker, AttachAndDetach) {
    checker->AttachToWindow(&a);
    checker->AttachToWindow(nullptr);
    EXPECT_EQ(component->calls, (QStringList{"put 48 A", "put 50 1", "put 48 null", "put 50 0"}));
    EXPECT_EQ(component->window, nullptr);
    EXPECT_FALSE(component->attached);
}

// The component holds one window at a time, so the check borrows it: read the current window A,
// attach B, run method 52 with flags 0, then put A back and switch attachment on again.
TEST_F(ProofreadChecker, CheckWindowReattachesTheWindowAttachedBefore) {
    checker->AttachToWindow(&a);
    component->ClearLog();
    checker->CheckWindow(&b);
    EXPECT_EQ(component->calls,
              (QStringList{"get 48", "put 48 B", "put 50 1", "method 52 0 on B", "put 48 A", "put 50 1"}));
    EXPECT_EQ(component->window, &a);
    EXPECT_TRUE(component->attached);

    // With nothing attached before, nothing is attached after.
    checker->AttachToWindow(nullptr);
    // Here the window read at the start is null, so restoring it also has to switch attachment
    // off.
    checker->CheckWindow(&b);
    EXPECT_EQ(component->window, nullptr);
    EXPECT_FALSE(component->attached);
}

// Errors are learned from events, not from the returned text. A connection left behind would raise
// the count above 1 and hear the events of later checks.
TEST_F(ProofreadChecker, TextHasErrorsListensOnlyDuringTheCall) {
    EXPECT_FALSE(checker->TextHasErrors("All good"));
    EXPECT_EQ(component->calls, QStringList{"method 35 All good"});
    EXPECT_EQ(component->ConnectionCount(), 1); // only the checker's own connection is left

    component->badWords = {"wrod"};
    EXPECT_TRUE(checker->TextHasErrors("One wrod"));
    ASSERT_EQ(component->actions.size(), 1);
    // The handler has to answer with a real bool in the by-reference value; the type is checked
    // apart from the value because toBool would also accept a converted number.
    EXPECT_EQ(component->actions[0].typeId(), QMetaType::Bool);
    EXPECT_EQ(component->actions[0].toBool(), true);
    EXPECT_EQ(component->ConnectionCount(), 1);
}

// The same word is fired first as temporary and then as permanent, so the flag alone decides
// whether it is kept; the list keeps the order of arrival.
TEST_F(ProofreadChecker, OnlyPermanentlyIgnoredWordsAreKept) {
    component->FireIgnore("Quorvi", true);
    EXPECT_TRUE(checker->IgnoredWords().isEmpty());
    component->FireIgnore("Quorvi", false);
    component->FireIgnore("Zint", false);
    EXPECT_EQ(checker->IgnoredWords(), (QStringList{"Quorvi", "Zint"}));
}

TEST_F(ProofreadChecker, SimpleCallsGoStraightToTheComponent) {
    component->options[SpellComponent::Option::checkAsYouType] = true;
    EXPECT_TRUE(checker->IsAutoCheckEnabled());
    component->optionsDialogAnswer = true;
    EXPECT_TRUE(checker->ShowOptionsDialog());
    component->optionsDialogAnswer = false;
    EXPECT_FALSE(checker->ShowOptionsDialog());
    // Success is reported although no such file exists, and an empty path is passed on too, which
    // is why the last log entry ends in a space.
    EXPECT_TRUE(checker->AddLexicon("/no/such/lexicon"));
    EXPECT_TRUE(checker->AddDictionary(""));
    EXPECT_EQ(component->calls,
              (QStringList{"get 49", "method 53", "method 53", "method 25 /no/such/lexicon", "method 29 "}));
}

} // namespace
