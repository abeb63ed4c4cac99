#pragma once
// The word checker of our spelling component: one Hunspell dictionary (the first lexicon's), further
// dictionaries' words and the words of word lists on top. Without any dictionary every word is known, so a
// missing dictionary never marks a whole text as wrong.

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

class SpellEngine {
public:
    SpellEngine();
    ~SpellEngine();
    SpellEngine(const SpellEngine&) = delete;
    SpellEngine& operator=(const SpellEngine&) = delete;

    // Starts again from the given lexicon files (see LexiconFile) and extra words.
    void Load(const QStringList& lexiconPaths, const QStringList& words);
    bool HasDictionary() const { return hunspell_ != nullptr; }

    bool IsKnown(const QString& word);
    QStringList Suggest(const QString& word, int maxSuggestions);
    void AddWord(const QString& word);

private:
    std::string Encode(const QString& text) const;
    QString Decode(const std::string& text) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
};
