#pragma once
// One stock outline or text of a label layout, as the layout library's 33-byte record stores it
// (rectangle edges y down), plus the record's text.

#include "qvd32/QvdTypes.h"

#include <QSize>
#include <QString>

// The file record, field for field.
struct tagLabelAnnotations {
    quint8 kind = 0; // 0 rect, 1 line, 2 ellipse, 3 composite oval, 4 composite rect, 5 text
    quint16 length = 0;
    quint16 reserved = 0;
    qint32 left = 0, top = 0, right = 0, bottom = 0; // y down
    quint16 cornerW = 0, cornerH = 0;
    quint8 red = 0, green = 0, blue = 0;
    quint8 attribute = 0;
    quint16 penWidth = 0;
    quint8 lineStyle = 0;
    quint8 fontStyle = 0; // 0 regular, 1 italic, 2 bold, 3 bold italic
    friend bool operator==(const tagLabelAnnotations&, const tagLabelAnnotations&) = default;
};

class CLblAnnotation {
public:
    CLblAnnotation() = default;
    CLblAnnotation(const tagLabelAnnotations& rec, const QString& text) : rec_(rec), text_(text) {}

    int kind() const { return rec_.kind; }
    TwRect rect() const { return {rec_.left, rec_.top, rec_.right, rec_.bottom}; }
    QSize GetCornerSize() const { return {rec_.cornerW, rec_.cornerH}; }
    Colour colour() const { return Colour(rec_.red) | (Colour(rec_.green) << 8) | (Colour(rec_.blue) << 16); }
    int attribute() const { return rec_.attribute; }
    int penWidth() const { return rec_.penWidth; }
    int lineStyle() const { return rec_.lineStyle; }
    int fontStyle() const { return rec_.fontStyle; }
    QString GetText() const { return text_; }
    const tagLabelAnnotations& Record() const { return rec_; }

    friend bool operator==(const CLblAnnotation&, const CLblAnnotation&) = default;

private:
    tagLabelAnnotations rec_;
    QString text_;
};
