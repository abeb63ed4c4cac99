// Our spelling component on real English text with the installed lexicon.

#include "SpellTestSupport.h"

#include "proofread/HunspellComponent.h"
#include "proofread/IProofreader.h"
#include "proofread/ProofreaderFactory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Option = SpellComponent::Option;

// Drops the positions and keeps the words in text order, duplicates included, so that results
// compare directly with a list.
QStringList Words(const std::vector<WordRange>& ranges) {
    QStringList words;
    for (const WordRange& range : ranges)
        words.append(range.word);
    return words;
}

// The component is used directly here, without a checker around it, so its switches start at their
// own defaults.
struct ProofreadSpelling : ::testing::Test {
    HunspellComponent component;
    ProofreadSpelling() { component.AddLexicon(InstalledLexicon()); }
};

// Trade terms such as GTIN, SSCC and Codabar have to pass as well as ordinary English, including a
// contraction and a bare number; three misspellings are left.
TEST_F(ProofreadSpelling, FindsTheMisspeltWordsOfRealText) {
    ASSERT_TRUE(component.HasDictionary());
    const QString text = QStringLiteral("The label prints a barcode with the GTIN of each item. Teh shipment's "
                                        "SSCC is recieved in Codabar by QuorviStudio, isn't it? We definately "
                                        "print 12 labels.");
    const std::vector<WordRange> found = component.MisspeltWords(text);
    EXPECT_EQ(Words(found), (QStringList{"Teh", "recieved", "definately"}));
    ASSERT_FALSE(found.empty());
    // Start and length count positions in the original text, so a caller can mark or replace
    // exactly this part.
    EXPECT_EQ(text.mid(found[0].start, found[0].length), "Teh");
}

// The suggestions are searched, not compared in full, since their order and number depend on the
// system's dictionary. The nonsense word checks the upper limit.
TEST_F(ProofreadSpelling, SuggestsTheRightWord) {
    EXPECT_TRUE(component.Suggestions("recieved").contains("received"));
    EXPECT_TRUE(component.Suggestions("definately").contains("definitely"));
    EXPECT_LE(component.Suggestions("xqzt").size(), HunspellComponent::kDefaultMaxSuggestions);
}

TEST_F(ProofreadSpelling, SwitchesDecideWhatIsChecked) {
    struct Case {
        const char* text;
        Option option;
        bool on;
        QStringList found;
    };
    // Doubling needs nothing but space between the words, so "the, the" passes. An address that is
    // not ignored is split at its punctuation: "lbls" and "exmple" are reported, while "org" is
    // not.
    const Case cases[] = {
        {"Print the the label", Option::reportDoubledWords, true, {"the"}},
        {"Print the the label", Option::reportDoubledWords, false, {}},
        {"Print the, the label", Option::reportDoubledWords, true, {}},
        {"Call the XYZQ desk", Option::ignoreUppercase, true, {}},
        {"Call the XYZQ desk", Option::ignoreUppercase, false, {"XYZQ"}},
        {"Part abc123x here", Option::ignoreWordsWithNumbers, true, {}},
        {"Part abc123x here", Option::ignoreWordsWithNumbers, false, {"abc123x"}},
        {"See https://exmple.org/lbls now", Option::ignoreInternetAddresses, true, {}},
        {"Mail lbls@exmple.org now", Option::ignoreInternetAddresses, true, {}},
        {"Mail lbls@exmple.org now", Option::ignoreInternetAddresses, false, {"lbls", "exmple"}},
        {"The LabelMakr tool", Option::ignoreMixedCase, true, {}},
        {"The LabelMakr tool", Option::ignoreMixedCase, false, {"LabelMakr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " option " + std::to_string(int(c.option)));
        component.SetOption(c.option, c.on);
        EXPECT_EQ(Words(component.MisspeltWords(QString::fromLatin1(c.text))), c.found);
        // Leaves the switch at the opposite of the case's value, not necessarily at its default,
        // so a case has to set the switch it relies on, as the loop does above.
        component.SetOption(c.option, !c.on);
    }
}

// Three separate ways of accepting a word are checked in one text: a user dictionary, the ignored
// words and an addition made while running.
TEST_F(ProofreadSpelling, IgnoredAndAddedWordsPass) {
    QTemporaryDir dir;
    const QString userDictionary = dir.filePath("user.dic");
    QFile file(userDictionary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Zintlet\n");
    // Closing flushes the word to disk before AddDictionary is given the path; the same QFile
    // object is opened again later for reading.
    file.close();
    component.AddDictionary(userDictionary);
    component.AddIgnoredWord("Frobnar");
    component.AddToDictionary("Glorp");
    EXPECT_TRUE(component.MisspeltWords("Zintlet Frobnar Glorp").empty());
    // "Add to Dictionary" went into the user dictionary file.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Zintlet\nGlorp\n");

    component.ClearIgnoredWords();
    // Words from a user dictionary are accepted only while it is attached, so taking it away makes
    // "Zintlet" an error again, just as clearing does for the ignored word.
    component.RemoveDictionary(userDictionary);
    EXPECT_EQ(Words(component.MisspeltWords("Zintlet Frobnar")), (QStringList{"Zintlet", "Frobnar"}));
}

// With no dictionary there is nothing to judge by, so a missing lexicon silences the check instead
// of marking all the text as wrong.
TEST(ProofreadSpellingWithoutDictionary, KnowsEveryWord) {
    HunspellComponent component;
    component.AddLexicon("/no/such/SpellUS.lex");
    EXPECT_FALSE(component.HasDictionary());
    EXPECT_TRUE(component.MisspeltWords("Wrod salda").empty());
}

TEST(ProofreadFactory, MakesACheckerThatChecksText) {
    // The factory returns a plain pointer and the caller takes ownership, hence the unique_ptr
    // around it.
    std::unique_ptr<IProofreader> checker(ProofreaderFactory::GetPolarSpellChecker());
    ASSERT_TRUE(checker);
    EXPECT_TRUE(checker->AddLexicon(InstalledLexicon()));
    // Checking as you type is on from the start, before any options have been loaded.
    EXPECT_TRUE(checker->IsAutoCheckEnabled());
    EXPECT_FALSE(checker->TextHasErrors("Print the GTIN barcode on every label."));
    EXPECT_TRUE(checker->TextHasErrors("Print the GTIN barcod on every label."));
}

// Saving and loading use two separate checkers, and the first is gone before the second is made,
// so the files are all they share.
TEST(ProofreadFactory, OptionsSurviveSaveAndLoad) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SpellCheckOptions.opt");
    {
        std::unique_ptr<IProofreader> checker(ProofreaderFactory::GetPolarSpellChecker());
        checker->AddLexicon(InstalledLexicon());
        ASSERT_TRUE(checker->SaveOptions(path));
    }
    EXPECT_TRUE(QFile::exists(path + ".ini"));
    std::unique_ptr<IProofreader> checker(ProofreaderFactory::GetPolarSpellChecker());
    ASSERT_TRUE(checker->LoadOptions(path));
    // The second checker was not given a lexicon by hand. Since a component without a dictionary
    // accepts every word, finding "Teh" shows that the lexicon's path came back from the saved
    // options.
    EXPECT_TRUE(checker->TextHasErrors("Teh barcode"));
    EXPECT_FALSE(checker->TextHasErrors("The barcode"));
}

} // namespace
