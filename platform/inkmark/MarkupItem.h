#pragma once
// One markup of a layer: a pen stroke (a polyline in the stroke's colour and width) or a comment (a
// marker with the author's initials and a note). Coordinates are layer pixels at zoom 1.

#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

namespace Inkmark {

struct MarkupItem {
    enum Kind : uint8_t { kStroke = 1, kComment = 2 };
    // The comment marker's side, layer pixels.
    static constexpr qreal kCommentMarkerSize = 24.0;

    Kind kind = kStroke;
    uint32_t id = 0; // unique within its layer's data
    QRgb colour = 0xFFFF0000u;
    float width = 1.0f;
    std::vector<QPointF> points; // stroke
    QPointF position;            // comment: top-left corner of the marker
    QString author;
    QString initials;
    QString text;
    bool selected = false; // not stored

    // What a hit test or a selection frame covers (a stroke's points widened by half its width).
    QRectF Bounds() const;
    bool HitTest(QPointF point, qreal tolerance) const;
    void Translate(QPointF delta);

    // The stored fields, selection aside.
    bool SameContent(const MarkupItem& other) const;
};

} // namespace Inkmark
