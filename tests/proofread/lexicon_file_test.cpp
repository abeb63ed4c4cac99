// Lexicon files: which dictionary and word lists they name, and what they refuse.

#include "SpellTestSupport.h"

#include "proofread/LexiconFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, removed with the fixture, so files of one test cannot
// satisfy the lookups of another.
struct ProofreadLexicon : ::testing::Test {
    QTemporaryDir dir;

    // The file is closed when the function returns, so its content is on disk before the caller
    // passes the returned path to Read.
    QString Write(const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(ProofreadLexicon, InstalledLexiconNamesTheSystemDictionaryAndTheWordList) {
    LexiconFile lexicon;
    ASSERT_TRUE(lexicon.Read(InstalledLexicon()));
    EXPECT_TRUE(lexicon.dictionaryPath.endsWith("/en_US.dic"));
    EXPECT_TRUE(QFile::exists(lexicon.affixPath));
    ASSERT_EQ(lexicon.wordLists.size(), 1);
    const QStringList words = LexiconFile::ReadWordList(lexicon.wordLists[0]);
    for (const char* word : {"barcode", "GTIN", "SSCC", "Codabar", "QuorviStudio"})
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word;
}

TEST_F(ProofreadLexicon, Cases) {
    // These two must exist before the loop runs: "dictionary=local" gives a bare name that is
    // found beside the lexicon file.
    Write("local.aff", "SET UTF-8\n");
    Write("local.dic", "1\nfoo\n");
    struct Case {
        const char* name;
        QByteArray content;
        bool read;
        bool dictionary;
        int wordLists;
    };
    // A lexicon whose dictionary cannot be found still reads successfully and just leaves
    // dictionaryPath empty; binary content or an empty file makes Read itself fail.
    const Case cases[] = {
        {"beside.lex", "# comment\ndictionary=local\nwords=mine.txt\n", true, true, 1},
        {"missing-dictionary.lex", "dictionary=no_such_language\n", true, false, 0},
        {"not-a-lexicon.lex", "\x01\x02garbage", false, false, 0},
        {"empty.lex", "", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case keeps paths and word lists of the case before from leaking
        // into the checks.
        LexiconFile lexicon;
        EXPECT_EQ(lexicon.Read(Write(c.name, c.content)), c.read);
        EXPECT_EQ(!lexicon.dictionaryPath.isEmpty(), c.dictionary);
        EXPECT_EQ(lexicon.wordLists.size(), c.wordLists);
    }
    LexiconFile direct;
    // A .dic file can be given in place of a lexicon; the affix file is then the one with the same
    // base name, local.dic giving local.aff.
    EXPECT_TRUE(direct.Read(dir.filePath("local.dic")));
    EXPECT_EQ(direct.affixPath, dir.filePath("local.aff"));
    EXPECT_FALSE(direct.Read(dir.filePath("missing.lex")));
}

} // namespace
