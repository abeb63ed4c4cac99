#pragma once
// A lexicon file names the Hunspell dictionary to load and the word lists that go with it:
//
//   # US English
//   dictionary=en_US
//   words=QuorviWords.txt
//
// A dictionary is a name looked up beside the lexicon and then in the system's Hunspell folders, or a path
// without its ".aff"/".dic" ending; word lists are paths, relative ones beside the lexicon. A path to a
// ".dic" file with its ".aff" beside it is taken as a lexicon naming that dictionary.

#include <QString>
#include <QStringList>

struct LexiconFile {
    QString affixPath; // empty when the dictionary was not found
    QString dictionaryPath;
    QStringList wordLists;

    // False when the file cannot be read or is no lexicon; what was found up to a bad entry is kept.
    bool Read(const QString& path);

    // The word list files hold one word a line (UTF-8, '#' starts a comment line). Reading stops at
    // maxWords or at the end of a file of reasonable size.
    static QStringList ReadWordList(const QString& path, int maxWords = 100000);
};
