/*
 * Logs calls and acts as a small in-memory model at once: each override first appends one text
 * line to a shared log, then reads or writes plain public fields. Tests may set those fields
 * directly, which prepares state without leaving a trace in the log. The checker under test talks
 * to it through SpellComponent, and events run the other way through the Fire functions. ClearLog
 * empties the log but keeps the state, so a test usually sets up, clears, acts and then compares
 * the whole log.
 */
#pragma once
// A spelling component that records every call the checker makes of it ("put 48 A", "method 35 ..."),
// keeps the state those calls set, and fires events when a test asks it to.

#include "SpellTestSupport.h"

#include "proofread/SpellComponent.h"

#include <QStringList>

#include <map>

class RecordingComponent : public SpellComponent {
public:
    // Mutable because the const getters log as well; the order of reads is part of what the tests
    // compare.
    mutable QStringList calls;
    std::map<Option, bool> options;
    QString textOption;
    QStringList lexicons, dictionaries, ignored;
    QWidget* window = nullptr;
    bool attached = false;
    QStringList badWords; // reported by CheckText, one event each
    bool optionsDialogAnswer = false;
    // Names windows in the log.
    std::map<const QWidget*, QString> windowNames;

    void ClearLog() { calls.clear(); }
    void FireIgnore(const QString& word, bool temporary) { FireWordAddedToIgnore(word, temporary); }

    void ReadSettings(const QString& path) override { Log("method 1 " + path); }
    void WriteSettings(const QString& path) override { Log("method 62 " + path); }
    // An option that was not set reads as false, and find keeps the read from inserting an entry,
    // so comparing the options maps of two components is not disturbed by reads.
    bool GetOption(Option option) const override {
        Log(QStringLiteral("get %1").arg(int(option)));
        auto it = options.find(option);
        return it != options.end() && it->second;
    }
    void SetOption(Option option, bool on) override {
        Log(QStringLiteral("put %1 %2").arg(int(option)).arg(on ? 1 : 0));
        options[option] = on;
    }
    QString GetTextOption() const override {
        Log("get 33");
        return textOption;
    }
    void SetTextOption(const QString& value) override {
        Log("put 33 " + value);
        textOption = value;
    }
    void AddLexicon(const QString& path) override {
        Log("method 25 " + path);
        lexicons.append(path);
    }
    // Takes out the first equal entry; an unknown entry leaves the list as it was but is still
    // logged.
    void RemoveLexicon(const QString& entry) override {
        Log("method 26 " + entry);
        lexicons.removeOne(entry);
    }
    int LexiconCount() const override {
        Log("get 27");
        return int(lexicons.size());
    }
    // The index counts from 1, so index 1 gives lexicons[0]. QStringList::value returns an empty
    // string for 0 or for an index past the end instead of asserting.
    QString Lexicon(int index) const override {
        Log(QStringLiteral("method 28 %1").arg(index));
        return lexicons.value(index - 1);
    }
    void AddDictionary(const QString& path) override {
        Log("method 29 " + path);
        dictionaries.append(path);
    }
    void RemoveDictionary(const QString& entry) override {
        Log("method 30 " + entry);
        dictionaries.removeOne(entry);
    }
    int DictionaryCount() const override {
        Log("get 31");
        return int(dictionaries.size());
    }
    QString Dictionary(int index) const override {
        Log(QStringLiteral("method 32 %1").arg(index));
        return dictionaries.value(index - 1);
    }
    // The outcome depends on badWords alone, not on the text, which comes back unchanged. Clearing
    // actions first makes them belong to the latest call. With badWords holding one word, one
    // event is fired, one action is kept and found becomes 1.
    QString CheckText(const QString& text, QVariant* found) override {
        Log("method 35 " + text);
        actions.clear();
        for (const QString& word : badWords) {
            QVariant action;
            FireBadWord(word, &action);
            actions.append(action);
        }
        if (found) *found = int(badWords.size());
        return text;
    }
    void AddIgnoredWord(const QString& word) override {
        Log("method 41 " + word);
        ignored.append(word);
    }
    void ClearIgnoredWords() override {
        Log("method 42");
        ignored.clear();
    }
    QWidget* GetWindow() const override {
        Log("get 48");
        return window;
    }
    void SetWindow(QWidget* w) override {
        Log("put 48 " + Name(w));
        window = w;
    }
    void SetWindowAttached(bool on) override {
        Log(QStringLiteral("put 50 %1").arg(on ? 1 : 0));
        attached = on;
    }
    int CheckWindow(int flags) override {
        Log(QStringLiteral("method 52 %1 on %2").arg(flags).arg(Name(window)));
        return 0;
    }
    bool ShowOptionsDialog() override {
        Log("method 53");
        return optionsDialogAnswer;
    }

    // The by-reference values the event handlers left, one per reported word.
    QList<QVariant> actions;

private:
    void Log(const QString& call) const { calls.append(call); }
    // A window missing from windowNames is logged as "?", which keeps it apart from a null one.
    QString Name(const QWidget* w) const {
        if (!w) return QStringLiteral("null");
        auto it = windowNames.find(w);
        return it != windowNames.end() ? it->second : QStringLiteral("?");
    }
};
