#pragma once
// Listens to one text check of the component: connected for its lifetime, it notes whether a misspelt
// word was reported and asks the component to stop at the first one.

#include "proofread/SpellComponent.h"

class TextHasErrorsSink : public SpellComponentEvents {
public:
    explicit TextHasErrorsSink(SpellComponent& component);
    ~TextHasErrorsSink() override;
    TextHasErrorsSink(const TextHasErrorsSink&) = delete;
    TextHasErrorsSink& operator=(const TextHasErrorsSink&) = delete;

    bool HasErrors() const { return hasErrors_; }

    void OnBadWord(SpellComponent* source, const QString& word, QVariant* action) override;

private:
    SpellComponent& component_;
    uint32_t cookie_ = 0;
    bool hasErrors_ = false;
};
