#pragma once
// Check-as-you-type in one edit control: misspelt words are drawn with the spell-check underline while the
// text stays as it is (no edit, no undo step, not modified). Lives as a child of the control.

#include "proofread/MisspeltWords.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <vector>

class QWidget;

class EditUnderliner : public QObject {
    Q_OBJECT
public:
    using Finder = std::function<std::vector<WordRange>(const QString&)>;

    // An underliner for a QLineEdit, QTextEdit or QPlainTextEdit; nullptr for any other window.
    static EditUnderliner* Create(QWidget* window, Finder finder, QColor color);

    // Checks the whole text again (after the dictionary, the ignored words or the colour changed).
    virtual void Refresh() = 0;
    // Takes the underlines off the control (before the underliner is deleted while the control lives on;
    // an underliner deleted with its control must not touch the half-destroyed control).
    virtual void Detach() = 0;
    void SetColor(const QColor& color);
    // The misspelt words the control shows underlined now.
    virtual std::vector<WordRange> Underlined() const = 0;

protected:
    EditUnderliner(QWidget* window, Finder finder, QColor color);

    Finder finder_;
    QColor color_;
};
