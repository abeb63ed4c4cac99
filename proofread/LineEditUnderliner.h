#pragma once
// Check-as-you-type in a QLineEdit. A line edit has no highlighter; its text layout takes character
// formats through an input-method event that carries formats only (no text), which is how it is done here.

#include "proofread/EditUnderliner.h"

#include <QPointer>

class QLineEdit;

class LineEditUnderliner : public EditUnderliner {
    Q_OBJECT
public:
    LineEditUnderliner(QLineEdit* edit, Finder finder, QColor color);

    void Refresh() override;
    void Detach() override;
    std::vector<WordRange> Underlined() const override { return underlined_; }

private:
    void Apply(const std::vector<WordRange>& ranges);

    QPointer<QLineEdit> edit_;
    std::vector<WordRange> underlined_;
};
