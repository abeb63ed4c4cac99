#pragma once
// A toolbar button with a pop-up of colours: a grid of colour swatches (the selector), an optional
// "Transparent" entry and "More Colors...". A chosen colour runs the button's command with the colour.

#include <QColor>
#include <QToolButton>

class ColorPopupButton : public QToolButton {
    Q_OBJECT
public:
    // commandId: the popup's command (144, 145, 39018); selectorId, moreId: the ids of its parts;
    // transparentId: 0 when the popup has no "Transparent" entry.
    ColorPopupButton(int commandId, int selectorId, int moreId, int transparentId, QWidget* parent = nullptr);

    QColor GetColor() const { return color_; }
    void SetColor(const QColor& color);
    int CommandId() const { return commandId_; }

signals:
    void colorChosen(const QColor& color);

private:
    void Choose(const QColor& color);
    int commandId_;
    QColor color_ = Qt::black;
};

// The Markup Bar's pen-width button: a pop-up of the five widths (commands 39020 to 39024).
class PenWidthPopupButton : public QToolButton {
public:
    explicit PenWidthPopupButton(QWidget* parent = nullptr);
};
