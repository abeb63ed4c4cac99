/*
 * Holds the lexicons, user dictionaries, added words and switches of the spell checker, and
 * answers every check from them. Changes to the word sources only mark the engine stale; Engine()
 * loads it again at the next use. Underlining needs three things at once: a window, the attached
 * flag and the checkAsYouType switch, and UpdateUnderliner brings the underliner in line whenever
 * one of them is set anew. The underliner calls back into MisspeltWords, so it must not outlive
 * the component.
 */
#include "proofread/HunspellComponent.h"

#include "proofread/LexiconFile.h"
#include "proofread/SpellCheckDialog.h"
#include "proofread/SpellOptionsDialog.h"

#include <QFile>
#include <QSettings>

namespace {

constexpr int kMaxSuggestionsLimit = 50;
const QString kDefaultUnderlineColor = QStringLiteral("red");

} // namespace

HunspellComponent::HunspellComponent()
    : options_{{Option::showCompletionMessage, true},   {Option::ignoreUppercase, false},
               {Option::ignoreInternetAddresses, true}, {Option::ignoreMixedCase, false},
               {Option::checkAsYouType, true},          {Option::ignoreWordsWithNumbers, true},
               {Option::reportDoubledWords, true}},
      underlineColor_(kDefaultUnderlineColor) {}

// The underliner belongs to the edit control, which may live on, and its finder captures this
// component; it has to go first.
HunspellComponent::~HunspellComponent() {
    RemoveUnderliner();
}

// Detach comes before delete, because deleting alone would leave the underlines on a living
// control. When the control was destroyed, the QPointer is already null and nothing is touched.
void HunspellComponent::RemoveUnderliner() {
    if (!underliner_) return;
    underliner_->Detach();
    delete underliner_;
}

void HunspellComponent::ReadSettings(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    const int suggestions = settings.value(QStringLiteral("Checking/MaxSuggestions")).toInt(&ok);
    // A missing or non-numeric entry keeps the current limit; others are clamped, so 0 becomes 1
    // and 80 becomes 50.
    if (ok) maxSuggestions_ = std::clamp(suggestions, 1, kMaxSuggestionsLimit);
    const QStringList words = settings.value(QStringLiteral("Checking/AddedWords")).toStringList();
    if (!words.isEmpty()) {
        // At most the first 10000 stored words are taken, and those already held are skipped, so
        // reading the same file twice adds nothing.
        for (const QString& word : words.mid(0, 10000))
            if (!sessionWords_.contains(word)) sessionWords_.append(word);
        Changed();
    }
}

void HunspellComponent::WriteSettings(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Checking/MaxSuggestions"), maxSuggestions_);
    settings.setValue(QStringLiteral("Checking/AddedWords"), sessionWords_);
    settings.sync();
}

// An option that was never set counts as off.
bool HunspellComponent::GetOption(Option option) const {
    auto it = options_.find(option);
    return it != options_.end() && it->second;
}

void HunspellComponent::SetOption(Option option, bool on) {
    const bool before = GetOption(option);
    options_[option] = on;
    // Setting the same value again costs no new check of the text. A real change of checkAsYouType
    // creates or removes the underliner; other switches only make it check again.
    if (before == on) return;
    if (option == Option::checkAsYouType)
        UpdateUnderliner();
    else if (underliner_)
        underliner_->Refresh();
}

// The text is kept as given, even when it names no colour; UnderlineColor() then falls back to
// red.
void HunspellComponent::SetTextOption(const QString& value) {
    underlineColor_ = value;
    if (underliner_) underliner_->SetColor(UnderlineColor());
}

QColor HunspellComponent::UnderlineColor() const {
    const QColor color = QColor(underlineColor_);
    return color.isValid() ? color : QColor(Qt::red);
}

// The path is not examined here. The file is read when the engine loads, which happens at once if
// an underliner is active, since Changed() refreshes it.
void HunspellComponent::AddLexicon(const QString& path) {
    lexicons_.append(path);
    Changed();
}

void HunspellComponent::RemoveLexicon(const QString& entry) {
    // Only the first exact match goes, so an entry added twice is still there once.
    if (lexicons_.removeOne(entry)) Changed();
}

QString HunspellComponent::Lexicon(int indexFrom1) const {
    // Entries count from 1: index 1 gives lexicons_[0], while 0 or a number past the end gives an
    // empty string.
    return indexFrom1 >= 1 && indexFrom1 <= lexicons_.size() ? lexicons_[indexFrom1 - 1] : QString();
}

void HunspellComponent::AddDictionary(const QString& path) {
    dictionaries_.append(path);
    Changed();
}

void HunspellComponent::RemoveDictionary(const QString& entry) {
    if (dictionaries_.removeOne(entry)) Changed();
}

QString HunspellComponent::Dictionary(int indexFrom1) const {
    return indexFrom1 >= 1 && indexFrom1 <= dictionaries_.size() ? dictionaries_[indexFrom1 - 1] : QString();
}

void HunspellComponent::AddIgnoredWord(const QString& word) {
    // Ignored words are looked up outside the engine, so no reload is needed. The match is exact:
    // ignoring "Foo" does not cover "foo".
    ignored_.insert(word);
    if (underliner_) underliner_->Refresh();
}

void HunspellComponent::ClearIgnoredWords() {
    ignored_.clear();
    if (underliner_) underliner_->Refresh();
}

void HunspellComponent::IgnoreAll(const QString& word) {
    AddIgnoredWord(word);
    FireWordAddedToIgnore(word, false);
}

// The word is stored before Engine() is called, so a reload triggered there, or any later one,
// finds it again. If the first dictionary file cannot be opened or written, the word goes to the
// session words, which WriteSettings saves. AddWord then makes it known without reloading
// everything.
void HunspellComponent::AddToDictionary(const QString& word) {
    bool written = false;
    if (!dictionaries_.isEmpty()) {
        QFile file(dictionaries_.first());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) written = file.write((word + u'\n').toUtf8()) > 0;
    }
    if (!written && !sessionWords_.contains(word)) sessionWords_.append(word);
    Engine().AddWord(word);
    if (underliner_) underliner_->Refresh();
}

SpellEngine& HunspellComponent::Engine() {
    if (engineStale_) {
        QStringList words = sessionWords_;
        for (const QString& dictionary : dictionaries_)
            words += LexiconFile::ReadWordList(dictionary);
        engine_.Load(lexicons_, words);
        // The flag is cleared whatever Load found, so a lexicon file repaired on disk is noticed
        // only after the next Changed().
        engineStale_ = false;
    }
    return engine_;
}

void HunspellComponent::Changed() {
    engineStale_ = true;
    if (underliner_) underliner_->Refresh();
}

bool HunspellComponent::HasDictionary() {
    return Engine().HasDictionary();
}

std::vector<WordRange> HunspellComponent::MisspeltWords(const QString& text) {
    // The switches are read afresh for each text, so changing one never makes the engine stale.
    WordRules rules;
    rules.ignoreUppercase = GetOption(Option::ignoreUppercase);
    rules.ignoreWordsWithNumbers = GetOption(Option::ignoreWordsWithNumbers);
    rules.ignoreInternetAddresses = GetOption(Option::ignoreInternetAddresses);
    rules.ignoreMixedCase = GetOption(Option::ignoreMixedCase);
    rules.reportDoubledWords = GetOption(Option::reportDoubledWords);
    SpellEngine& engine = Engine();
    return FindMisspeltWords(text, rules,
                             [&](const QString& word) { return ignored_.contains(word) || engine.IsKnown(word); });
}

QStringList HunspellComponent::Suggestions(const QString& word) {
    return Engine().Suggest(word, maxSuggestions_);
}

// Reports each misspelt word to the listeners and returns the text unchanged. A listener stops the
// check by setting the action to true, and that word still counts: stopping at the second of three
// gives 2. The list is made beforehand, so a word ignored during the check is still reported if it
// occurs again.
QString HunspellComponent::CheckText(const QString& text, QVariant* found) {
    int reported = 0;
    for (const WordRange& range : MisspeltWords(text)) {
        QVariant action;
        ++reported;
        FireBadWord(range.word, &action);
        if (action.toBool()) break;
    }
    if (found) *found = reported;
    return text;
}

void HunspellComponent::SetWindow(QWidget* window) {
    window_ = window;
    UpdateUnderliner();
}

void HunspellComponent::SetWindowAttached(bool attached) {
    attached_ = attached;
    UpdateUnderliner();
}

void HunspellComponent::UpdateUnderliner() {
    QWidget* wanted = attached_ && GetOption(Option::checkAsYouType) ? window_.data() : nullptr;
    // An underliner already on the wanted control is kept, so repeated calls do no work. With
    // nothing wanted the parent differs from null, and the underliner is removed.
    if (underliner_ && underliner_->parent() == wanted) return;
    RemoveUnderliner();
    if (!wanted) return;
    underliner_ = EditUnderliner::Create(
        wanted, [this](const QString& text) { return MisspeltWords(text); }, UnderlineColor());
    // Create returns null for a control it does not support, which leaves the component without
    // underlines.
    if (underliner_) underliner_->Refresh();
}

// The flags are ignored. Returns the number of changes the modal dialog made, or 0 without a
// window.
int HunspellComponent::CheckWindow(int) {
    if (!window_) return 0;
    SpellCheckDialog dialog(*this, window_);
    dialog.DoModal();
    return dialog.ChangeCount();
}

bool HunspellComponent::ShowOptionsDialog() {
    SpellOptionsDialog dialog(*this, window_);
    return dialog.DoModal() == fw::IDOK;
}
