#pragma once
// A plain box painted in one colour (the colour a dialog has chosen).

#include "framework/core/gdi.h"

#include <QWidget>

class CColorBox : public QWidget {
    Q_OBJECT
public:
    explicit CColorBox(QWidget* parent = nullptr);
    // Repaints at once when shown.
    void SetColor(fw::ColorRef color);
    fw::ColorRef GetColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::ColorRef color_ = 0;
};
