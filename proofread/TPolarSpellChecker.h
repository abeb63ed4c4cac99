#pragma once
// The spell checker: drives the spelling component for the program, keeps the words the user chose to
// ignore for good (they go into the options file) and moves the options between the component and the
// options file.

#include "proofread/IProofreader.h"
#include "proofread/SpellComponent.h"

#include <QStringList>

#include <memory>

class TPolarSpellChecker : public IProofreader, public SpellComponentEvents {
public:
    // Over our spelling component (Hunspell).
    TPolarSpellChecker();
    // Over the given component; nullptr makes a checker that finds nothing and saves nothing.
    explicit TPolarSpellChecker(std::unique_ptr<SpellComponent> component);
    ~TPolarSpellChecker() override;
    TPolarSpellChecker(const TPolarSpellChecker&) = delete;
    TPolarSpellChecker& operator=(const TPolarSpellChecker&) = delete;

    bool ShowOptionsDialog() override;
    bool SaveOptions(const QString& path) override;
    bool LoadOptions(const QString& path) override;
    bool IsAutoCheckEnabled() override;
    void AttachToWindow(QWidget* window) override;
    void CheckWindow(QWidget* window) override;
    bool TextHasErrors(const QString& text) override;
    bool AddLexicon(const QString& path) override;
    bool AddDictionary(const QString& path) override;

    void OnWordAddedToIgnore(SpellComponent* source, const QString& word, bool temporary) override;

    const QStringList& IgnoredWords() const { return ignoredWords_; }
    SpellComponent* Component() const { return component_.get(); }

private:
    std::unique_ptr<SpellComponent> component_;
    uint32_t cookie_ = 0;
    QStringList ignoredWords_;
};
