#pragma once
// Splits a text into the words the spelling component checks and finds the misspelt ones, following the
// component's switches (capitals, digits, addresses, mixed case, repeated words).

#include <QString>

#include <functional>
#include <vector>

struct WordRange {
    int start = 0;
    int length = 0;
    QString word;
};

struct WordRules {
    bool ignoreUppercase = false;
    bool ignoreWordsWithNumbers = true;
    bool ignoreInternetAddresses = true;
    bool ignoreMixedCase = false;
    bool reportDoubledWords = true;
};

// The misspelt words of text in order. isAccepted tells whether a word passes (dictionary, ignored words).
// A repeated word is reported on its second occurrence even when it is spelt right.
std::vector<WordRange> FindMisspeltWords(const QString& text, const WordRules& rules,
                                         const std::function<bool(const QString&)>& isAccepted);
