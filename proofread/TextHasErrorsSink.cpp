/*
 * Registers with the component on construction and unregisters with the same cookie on
 * destruction, so the component must outlive the sink.
 */
#include "proofread/TextHasErrorsSink.h"

TextHasErrorsSink::TextHasErrorsSink(SpellComponent& component) : component_(component) {
    cookie_ = component_.Advise(this);
}

TextHasErrorsSink::~TextHasErrorsSink() {
    component_.Unadvise(cookie_);
}

void TextHasErrorsSink::OnBadWord(SpellComponent*, const QString&, QVariant* action) {
    if (action) *action = QVariant(true);
    hasErrors_ = true;
}
