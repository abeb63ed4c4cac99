#pragma once
// Plane geometry helpers of the engine: rounding, rotation about a centre (counter-clockwise in y-up
// label space), GDI-style outline paths and their conversion to QPainterPath.

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QtGlobal>

class QPainter;

class CGeom {
public:
    static constexpr double PI = 3.14159265358979323846;

    // Outline point types, as the outline buffers carry them (the close flag is or-ed into the last point).
    static constexpr quint8 PT_CLOSEFIGURE = 1;
    static constexpr quint8 PT_LINETO = 2;
    static constexpr quint8 PT_BEZIERTO = 4;
    static constexpr quint8 PT_MOVETO = 6;

    // Every float-to-int conversion of the engine rounds half away from zero.
    static int RoundToInt(double value);

    static void Scale(QPoint* pts, int n, double factor);
    static void Offset(QPoint* pts, int n, int dx, int dy);
    // Exact for multiples of 90 degrees; other angles round half away from zero.
    static void Rotate(double deg, QPoint centre, QPoint& pt);
    static void Rotate(double deg, QPoint centre, QPoint* pts, int n);
    static QPointF Rotate(double deg, QPointF centre, QPointF pt);
    // 1 upper right, 2 upper left, 3 lower left, 4 lower right in y-down screen terms: 2 and 3 lie
    // left of the centre.
    static int GetQuartile(QPoint centre, QPoint p);

    static QPainterPath MakePath(const QPoint* pts, const quint8* types, int n);
    static void DrawPath(QPainter& painter, const QPoint* pts, const quint8* types, int n);
    // Moves each vertex of a closed polygon outward along its corner bisector so that both adjacent
    // edges move by `by` (x for vertical edges, y for horizontal ones).
    static void InflateShape(QPoint* pts, int n, QSize by);
};
