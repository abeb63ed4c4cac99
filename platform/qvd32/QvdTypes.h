#pragma once
// Type codes and value types shared by every part of the label engine. Lengths are twips (1440 per
// inch) with y growing upward, so a label rectangle normally has top > bottom.

#include <QPoint>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <algorithm>

// Object kinds: the high byte is the family, the low byte the symbology or shape.
enum LabelObjectKind : quint16 {
    kKindText = 0x0100,
    kKindRichText = 0x0200,
    kKindBarCode = 0x0300, // | SymbologyCode
    kKindShape = 0x0400,   // | ShapeKind
    kKindPicture = 0x0500,
    kKindGroup = 0x0600,
};

enum SymbologyCode : quint8 {
    kCode39 = 1,
    k2Of5 = 2,
    kCodabar = 3,
    kCode11 = 4,
    kCode128 = 5,
    kCode93 = 6,
    kEAN = 7,
    kFIM = 8,
    kMSI = 9,
    kMaxiCode = 10,
    kPDF417 = 11,
    kPostnet = 12,
    kUPC = 13,
    kDataMatrix = 14,
    kAztec = 15,
};

enum ShapeKind : quint8 {
    kShapeLine = 1,
    kShapeEllipse = 2,
    kShapeRectangle = 3,
    kShapeRoundedRectangle = 4,
};

enum DataSourceKind : int {
    kSourceConstant = 1,
    kSourceDateTime = 3,
    kSourceDatabase = 4,
    kSourceMergeFile = 5,
    kSourceLink = 7,
    kSourceSerialNumber = 8,
    kSourceFormula = 9,
};

// 0x00BBGGRR, as stored in files.
using Colour = quint32;

// A rectangle in y-up twips: Width() = right - left, Height() = top - bottom (both signed).
struct TwRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    TwRect NormalizedYUp() const
    {
        return {std::min(left, right), std::max(top, bottom), std::max(left, right), std::min(top, bottom)};
    }
    QRectF ToQRectF() const { return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized(); }
    friend bool operator==(const TwRect&, const TwRect&) = default;
};

// One line of a list the engine fills for the program (format lists, field lists): the program puts the
// text into its widget and keeps the data as the item's data.
struct ListItem {
    QString text;
    int data = 0;
    friend bool operator==(const ListItem&, const ListItem&) = default;
};
