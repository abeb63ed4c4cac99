#pragma once
// A push button showing a picture whose background (the colour of its top-left pixel, as far as it reaches)
// is repainted in the button face's colour, so the picture sits on the button.

#include <QImage>
#include <QPushButton>

class CFillButton : public QPushButton {
    Q_OBJECT
public:
    explicit CFillButton(const QImage& picture, QWidget* parent = nullptr);

    // The picture with the region around (0, 0) flood-filled by face.
    static QImage FillBackground(const QImage& picture, const QColor& face);
};
