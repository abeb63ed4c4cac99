#pragma once
// The automation interface of the spelling component that the spell checker drives: one member per
// operation the component offers (the dispatch id each stands for is noted), and its event connection
// point. HunspellComponent is the component; tests may drive the checker with a component of their own.

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <map>

class SpellComponent;

// The component's event interface. The checker and its per-call sinks implement the events they need.
class SpellComponentEvents {
public:
    virtual ~SpellComponentEvents() = default;
    // Event 4: a misspelt word was found while checking a text. Setting action to true ends the check.
    virtual void OnBadWord(SpellComponent* source, const QString& word, QVariant* action);
    // Event 8: the user told the component to ignore a word; temporary is true when the word is ignored
    // only for the check running now.
    virtual void OnWordAddedToIgnore(SpellComponent* source, const QString& word, bool temporary);
};

class SpellComponent {
public:
    // The on/off properties by their dispatch ids.
    enum class Option {
        showCompletionMessage = 5,    // the interactive check ends with a message of its own
        ignoreUppercase = 36,         // words in capitals ("GTIN") are not checked
        ignoreInternetAddresses = 37, // web, mail and file addresses are not checked
        ignoreMixedCase = 38,         // words with capitals inside ("QuorviStudio") are not checked
        checkAsYouType = 49,          // misspelt words are underlined in the attached window
        ignoreWordsWithNumbers = 75,  // words with digits are not checked
        reportDoubledWords = 76,      // a word repeated at once ("the the") counts as misspelt
    };

    virtual ~SpellComponent();

    virtual void ReadSettings(const QString& path) = 0;  // method 1
    virtual void WriteSettings(const QString& path) = 0; // method 62

    virtual bool GetOption(Option option) const = 0;      // get 36, 37, 38, 49, 75, 76
    virtual void SetOption(Option option, bool on) = 0;   // put 5, 36, 37, 38, 49, 75, 76
    virtual QString GetTextOption() const = 0;            // get 33: the underline colour of check-as-you-type
    virtual void SetTextOption(const QString& value) = 0; // put 33

    virtual void AddLexicon(const QString& path) = 0;        // method 25
    virtual void RemoveLexicon(const QString& entry) = 0;    // method 26
    virtual int LexiconCount() const = 0;                    // get 27
    virtual QString Lexicon(int indexFrom1) const = 0;       // method 28
    virtual void AddDictionary(const QString& path) = 0;     // method 29
    virtual void RemoveDictionary(const QString& entry) = 0; // method 30
    virtual int DictionaryCount() const = 0;                 // get 31
    virtual QString Dictionary(int indexFrom1) const = 0;    // method 32

    // Method 35: fires OnBadWord for each misspelt word; found receives the number of misspelt words
    // reported. Returns the text.
    virtual QString CheckText(const QString& text, QVariant* found) = 0;

    virtual void AddIgnoredWord(const QString& word) = 0; // method 41 (fires no event)
    virtual void ClearIgnoredWords() = 0;                 // method 42

    virtual QWidget* GetWindow() const = 0;            // get 48
    virtual void SetWindow(QWidget* window) = 0;       // put 48
    virtual void SetWindowAttached(bool attached) = 0; // put 50
    // Method 52: the interactive check of the window set with SetWindow; returns the number of changes.
    virtual int CheckWindow(int flags) = 0;
    // Method 53: the options dialog; true when the user accepted it.
    virtual bool ShowOptionsDialog() = 0;

    // The connection point: a sink receives the events until it is unadvised. Cookies are never 0.
    uint32_t Advise(SpellComponentEvents* sink);
    void Unadvise(uint32_t cookie);
    int ConnectionCount() const { return int(sinks_.size()); }

protected:
    // Events go to the sinks connected when they fire; a sink unadvised meanwhile gets nothing more.
    void FireBadWord(const QString& word, QVariant* action);
    void FireWordAddedToIgnore(const QString& word, bool temporary);

private:
    std::map<uint32_t, SpellComponentEvents*> sinks_;
    uint32_t nextCookie_ = 1;
};
