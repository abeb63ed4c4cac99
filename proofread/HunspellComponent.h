#pragma once
// Our spelling component: checks English text with Hunspell (the dictionary that its lexicon files name),
// user dictionaries and words to ignore, underlines misspelt words in the attached edit control, and runs
// the interactive check and the options dialog. Its own settings file is an INI file.

#include "proofread/EditUnderliner.h"
#include "proofread/MisspeltWords.h"
#include "proofread/SpellComponent.h"
#include "proofread/SpellEngine.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <map>

class HunspellComponent : public SpellComponent {
public:
    static constexpr int kDefaultMaxSuggestions = 8;

    HunspellComponent();
    ~HunspellComponent() override;

    void ReadSettings(const QString& path) override;
    void WriteSettings(const QString& path) override;
    bool GetOption(Option option) const override;
    void SetOption(Option option, bool on) override;
    QString GetTextOption() const override { return underlineColor_; }
    void SetTextOption(const QString& value) override;
    void AddLexicon(const QString& path) override;
    void RemoveLexicon(const QString& entry) override;
    int LexiconCount() const override { return int(lexicons_.size()); }
    QString Lexicon(int indexFrom1) const override;
    void AddDictionary(const QString& path) override;
    void RemoveDictionary(const QString& entry) override;
    int DictionaryCount() const override { return int(dictionaries_.size()); }
    QString Dictionary(int indexFrom1) const override;
    QString CheckText(const QString& text, QVariant* found) override;
    void AddIgnoredWord(const QString& word) override;
    void ClearIgnoredWords() override;
    QWidget* GetWindow() const override { return window_; }
    void SetWindow(QWidget* window) override;
    void SetWindowAttached(bool attached) override;
    int CheckWindow(int flags) override;
    bool ShowOptionsDialog() override;

    // What the dialogs and the underliner use.
    bool HasDictionary();
    std::vector<WordRange> MisspeltWords(const QString& text);
    QStringList Suggestions(const QString& word);
    // "Ignore All" in the interactive check: ignored from now on, and the listeners are told.
    void IgnoreAll(const QString& word);
    // "Add to Dictionary": into the first user dictionary file, or for this session when there is none.
    void AddToDictionary(const QString& word);
    QColor UnderlineColor() const;
    int MaxSuggestions() const { return maxSuggestions_; }
    // The underliner working on the attached window, or nullptr.
    EditUnderliner* Underliner() const { return underliner_; }

private:
    SpellEngine& Engine();
    void Changed(); // the dictionary or the words changed: the engine reloads when next used
    void UpdateUnderliner();
    void RemoveUnderliner();

    SpellEngine engine_;
    bool engineStale_ = true;
    QStringList lexicons_;
    QStringList dictionaries_;
    QStringList sessionWords_;
    QSet<QString> ignored_;
    std::map<Option, bool> options_;
    QString underlineColor_;
    int maxSuggestions_ = kDefaultMaxSuggestions;
    QPointer<QWidget> window_;
    bool attached_ = false;
    QPointer<EditUnderliner> underliner_;
};
