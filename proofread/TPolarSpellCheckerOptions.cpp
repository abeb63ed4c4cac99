/*
 * Carries the spelling options between the component and the options archive. ReadFromComponent
 * takes a snapshot, Serialize stores or loads it, and ApplyToComponent puts it into a component,
 * replacing its lists. The file has no field names, so reading must follow the writing order
 * exactly: flags, dictionaries, lexicons, ignored words, text option. New parts belong at the end,
 * under a higher schema number.
 */
#include "proofread/TPolarSpellCheckerOptions.h"

#include "proofread/SpellComponent.h"

#include <QtGlobal>

FW_IMPLEMENT_SERIAL(TPolarSpellCheckerOptions, fw::Object, TPolarSpellCheckerOptions::kSchema | fw::VERSIONABLE_SCHEMA)

namespace {

using Option = SpellComponent::Option;

// The switches in the order the file stores them.
constexpr std::array<Option, TPolarSpellCheckerOptions::kFlagCount> kFlagOptions{
    Option::checkAsYouType,          Option::ignoreUppercase, Option::ignoreWordsWithNumbers,
    Option::ignoreInternetAddresses, Option::ignoreMixedCase, Option::reportDoubledWords,
};

void WriteList(fw::Archive& ar, const QStringList& list) {
    ar.WriteCount(quint64(list.size()));
    for (const QString& entry : list)
        ar << entry;
}

QStringList ReadList(fw::Archive& ar) {
    const quint64 count = ar.ReadCount(1); // the shortest string is its one length byte
    QStringList list;
    // The count comes from the file, so at most 4096 places are reserved at once. A count of
    // 1,000,000 in a short file does not claim memory for a million strings up front; longer lists
    // grow as entries are read.
    list.reserve(qsizetype(std::min<quint64>(count, 4096)));
    for (quint64 i = 0; i < count; ++i) {
        QString entry;
        ar >> entry;
        list.append(entry);
    }
    return list;
}

} // namespace

TPolarSpellCheckerOptions::TPolarSpellCheckerOptions(SpellComponent& component, const QStringList& ignoredWords) {
    ReadFromComponent(component, ignoredWords);
}

void TPolarSpellCheckerOptions::ReadFromComponent(SpellComponent& component, const QStringList& ignored) {
    for (int i = 0; i < kFlagCount; ++i)
        flags[size_t(i)] = component.GetOption(kFlagOptions[size_t(i)]);
    textOption = component.GetTextOption();
    dictionaries.clear();
    const int dictionaryCount = component.DictionaryCount();
    // The component numbers its entries from 1, so the last index is the count itself.
    for (int i = 1; i <= dictionaryCount; ++i)
        dictionaries.append(component.Dictionary(i));
    lexicons.clear();
    const int lexiconCount = component.LexiconCount();
    for (int i = 1; i <= lexiconCount; ++i)
        lexicons.append(component.Lexicon(i));
    ignoredWords = ignored;
}

void TPolarSpellCheckerOptions::ApplyToComponent(SpellComponent& component, const TPolarSpellCheckerOptions& options) {
    for (int i = 0; i < kFlagCount; ++i)
        component.SetOption(kFlagOptions[size_t(i)], options.flags[size_t(i)]);

    // The count is taken once, before the list shrinks. Entry 1 is removed each time because the
    // others move down: A, B, C becomes B, C, then C, then empty.
    const int lexiconCount = component.LexiconCount();
    for (int i = 0; i < lexiconCount; ++i)
        component.RemoveLexicon(component.Lexicon(1));
    for (const QString& lexicon : options.lexicons)
        component.AddLexicon(lexicon);

    const int dictionaryCount = component.DictionaryCount();
    for (int i = 0; i < dictionaryCount; ++i)
        component.RemoveDictionary(component.Dictionary(1));
    for (const QString& dictionary : options.dictionaries)
        component.AddDictionary(dictionary);

    // An empty text option, as left by a file of schema 100 or 101, keeps the component's present
    // colour.
    if (!options.textOption.isEmpty()) component.SetTextOption(options.textOption);

    // Cleared first, so the component ends up with just the words of these options and not a
    // mixture of old and new.
    component.ClearIgnoredWords();
    for (const QString& word : options.ignoredWords)
        component.AddIgnoredWord(word);
}

void TPolarSpellCheckerOptions::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        for (bool flag : flags)
            ar << int32_t(flag ? 1 : 0);
        WriteList(ar, dictionaries);
        WriteList(ar, lexicons);
        WriteList(ar, ignoredWords);
        ar << textOption;
        return;
    }
    const uint32_t schema = ar.GetObjectSchema();
    // A newer program's file may hold parts this one cannot know.
    if (schema > kSchema) throw fw::ArchiveException(fw::ArchiveException::badSchema, ar.GetFileName());
    for (bool& flag : flags) {
        int32_t value = 0;
        ar >> value;
        // Any non-zero number counts as on, though only 0 and 1 are written.
        flag = value != 0;
    }
    dictionaries = ReadList(ar);
    lexicons = ReadList(ar);
    // Emptied first because older files lack these parts and the object may hold earlier values.
    // Schema 100 leaves both empty, 101 fills the ignored words, and 102 fills both.
    ignoredWords.clear();
    textOption.clear();
    if (schema >= kFirstSchemaWithIgnoredWords) ignoredWords = ReadList(ar);
    if (schema >= kFirstSchemaWithTextOption) ar >> textOption;
}
