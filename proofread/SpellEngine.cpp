/*
 * Checks words with a single Hunspell object, which Load builds from lexicon files and extra
 * words. Words pass through Encode on the way in and suggestions through Decode on the way out,
 * both following utf8_, which Load sets from the first dictionary. Until a dictionary is loaded,
 * added words are dropped.
 */
#include "proofread/SpellEngine.h"

#include "proofread/LexiconFile.h"

#include <hunspell/hunspell.hxx>

#include <QFile>

SpellEngine::SpellEngine() = default;

SpellEngine::~SpellEngine() = default;

void SpellEngine::Load(const QStringList& lexiconPaths, const QStringList& words) {
    hunspell_.reset();
    QStringList wordLists;
    for (const QString& path : lexiconPaths) {
        LexiconFile lexicon;
        lexicon.Read(path);
        // Word lists are only collected here, because a lexicon without a dictionary may come
        // before the one that creates hunspell_, and AddWord does nothing until then.
        wordLists += lexicon.wordLists;
        if (lexicon.dictionaryPath.isEmpty()) continue;
        const QByteArray dic = QFile::encodeName(lexicon.dictionaryPath);
        // The first dictionary brings the affix file and fixes the encoding; later ones only add
        // their words to the same object.
        if (!hunspell_) {
            const QByteArray aff = QFile::encodeName(lexicon.affixPath);
            hunspell_ = std::make_unique<Hunspell>(aff.constData(), dic.constData());
            utf8_ = hunspell_->get_dict_encoding() == "UTF-8";
        } else {
            hunspell_->add_dic(dic.constData());
        }
    }
    if (!hunspell_) return;
    for (const QString& list : wordLists)
        for (const QString& word : LexiconFile::ReadWordList(list))
            AddWord(word);
    for (const QString& word : words)
        AddWord(word);
}

bool SpellEngine::IsKnown(const QString& word) {
    if (!hunspell_ || word.isEmpty()) return true;
    return hunspell_->spell(Encode(word));
}

QStringList SpellEngine::Suggest(const QString& word, int maxSuggestions) {
    QStringList result;
    if (!hunspell_ || word.isEmpty()) return result;
    for (const std::string& suggestion : hunspell_->suggest(Encode(word))) {
        // The limit is tested before appending, so a maximum of 0 gives an empty list.
        if (result.size() >= maxSuggestions) break;
        result.append(Decode(suggestion));
    }
    return result;
}

void SpellEngine::AddWord(const QString& word) {
    if (hunspell_ && !word.isEmpty()) hunspell_->add(Encode(word));
}

// Any dictionary encoding other than "UTF-8" is handled as Latin-1. Decode must mirror this
// choice.
std::string SpellEngine::Encode(const QString& text) const {
    return utf8_ ? text.toStdString() : text.toLatin1().toStdString();
}

QString SpellEngine::Decode(const std::string& text) const {
    return utf8_ ? QString::fromStdString(text) : QString::fromLatin1(text.data(), qsizetype(text.size()));
}
