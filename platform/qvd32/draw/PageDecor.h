#pragma once
// What a label page shows besides its objects: the white page face, each label cell's outline by the
// label shape and the hatched band the printer cannot reach. Coordinates are drawing twips (y up) on a
// painter already mapped with DrawMapping.

#include <QMarginsF>
#include <QPainterPath>
#include <QPoint>
#include <QSize>

class QPainter;

class PageDecor {
public:
    // The outline of a cell whose top-left corner is `topLeft` for label shape 0 rectangle, 1 rounded
    // rectangle (corner radius 1/8 of the shorter side), 2 round (the inscribed ellipse), 3 round
    // dumbbell and 4 square dumbbell (circles or squares of the label height at both ends joined by a
    // bar of half that height). Unknown shapes are rectangles.
    static QPainterPath CellOutline(QPoint topLeft, QSize size, int shape);
    static void DrawPageFace(QPainter& p, QPoint topLeft, QSize pageSize);
    // Light grey, one device pixel.
    static void DrawCellOutline(QPainter& p, QPoint topLeft, QSize size, int shape);
    // The band between the page edge and the printable area (margins in twips), light diagonal hatch.
    static void DrawNonPrintableArea(QPainter& p, QPoint topLeft, QSize pageSize, const QMarginsF& marginsTw);
};
