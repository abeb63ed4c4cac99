/*
 * Finds the misspelt and repeated words of a text in one pass from left to right. The text is cut
 * at blanks into chunks, address-like chunks are skipped whole, and the rest is split into words.
 * The switches decide first which words are exempt, and only the remaining ones are put to
 * isAccepted.
 */
#include "proofread/MisspeltWords.h"

namespace {

bool IsApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

bool IsWordChar(QChar c) {
    // Combining marks count, so a letter followed by a separate accent does not split the word.
    return c.isLetterOrNumber() || c.isMark();
}

// Web and mail addresses and file paths: a run of non-blanks that looks like one.
bool IsAddress(QStringView chunk) {
    // The tests are loose: an "@" and a dot anywhere in the chunk are enough, and a leading slash
    // or a start like "C:\" makes it a path.
    return chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive) ||
           (chunk.contains(u'@') && chunk.contains(u'.')) || chunk.startsWith(u'/') || chunk.startsWith(u'\\') ||
           (chunk.size() > 2 && chunk[1] == u':' && chunk[2] == u'\\');
}

bool HasDigit(QStringView word) {
    for (QChar c : word)
        if (c.isDigit()) return true;
    return false;
}

bool IsAllUppercase(QStringView word) {
    int letters = 0;
    for (QChar c : word) {
        if (!c.isLetter()) continue;
        ++letters;
        if (!c.isUpper()) return false;
    }
    // A single capital such as "I" is not taken as an uppercase word.
    return letters > 1;
}

bool HasInnerCapital(QStringView word) {
    for (qsizetype i = 1; i < word.size(); ++i)
        if (word[i].isUpper()) return true;
    return false;
}

// Whether the word is skipped by the switches (before the dictionary is asked).
bool IsExempt(QStringView word, const WordRules& rules) {
    bool anyLetter = false;
    for (QChar c : word)
        anyLetter = anyLetter || c.isLetter();
    if (!anyLetter) return true; // numbers
    if (HasDigit(word) && rules.ignoreWordsWithNumbers) return true;
    // Capitals are settled before mixed case, because "NASA" also has inner capitals. With
    // ignoreUppercase off it is checked, even when ignoreMixedCase is on.
    if (IsAllUppercase(word)) return rules.ignoreUppercase;
    return HasInnerCapital(word) && rules.ignoreMixedCase;
}

} // namespace

std::vector<WordRange> FindMisspeltWords(const QString& text, const WordRules& rules,
                                         const std::function<bool(const QString&)>& isAccepted) {
    std::vector<WordRange> found;
    QString previous;
    int previousEnd = -1;
    const int size = int(text.size());
    int i = 0;
    while (i < size) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        int chunkEnd = i;
        while (chunkEnd < size && !text[chunkEnd].isSpace())
            ++chunkEnd;
        if (rules.ignoreInternetAddresses && IsAddress(QStringView(text).mid(i, chunkEnd - i))) {
            // An address between two equal words means the second is no repetition.
            previous.clear();
            i = chunkEnd;
            continue;
        }
        // The words of the chunk: letters and digits, with apostrophes inside ("don't").
        while (i < chunkEnd) {
            if (!IsWordChar(text[i])) {
                if (!IsApostrophe(text[i])) previous.clear(); // punctuation ends a repetition
                ++i;
                continue;
            }
            int end = i;
            // An apostrophe joins only when a word character follows in the chunk: "don't" is one
            // word, while "dogs'" gives "dogs".
            while (end < chunkEnd && (IsWordChar(text[end]) ||
                                      (IsApostrophe(text[end]) && end + 1 < chunkEnd && IsWordChar(text[end + 1]))))
                ++end;
            const QString word = text.mid(i, end - i);
            const bool onlySpaceBetween =
                previousEnd >= 0 && QStringView(text).mid(previousEnd, i - previousEnd).trimmed().isEmpty();
            // In "the the" the first word ends at 3 and the second starts at 4 with only a blank
            // between, so {4, 3, "the"} is reported. Case is ignored, and words with digits, as in
            // "10 10", may repeat.
            const bool repeated = rules.reportDoubledWords && !previous.isEmpty() && onlySpaceBetween &&
                                  previous.compare(word, Qt::CaseInsensitive) == 0 && !HasDigit(word);
            // Repetition is tested ahead of the exemptions, so "NASA NASA" is reported even when
            // uppercase words are ignored.
            if (repeated || (!IsExempt(word, rules) && !isAccepted(word))) found.push_back({i, end - i, word});
            previous = word;
            previousEnd = end;
            i = end;
        }
    }
    return found;
}
