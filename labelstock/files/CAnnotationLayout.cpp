/*
 * Builds drawable objects from annotation records and hands copies of them to labels. Records come
 * in one at a time through AddAnnotation, which picks a builder by kind; the builders append to
 * lists that last as long as the layout. CopyToLabel then clears a label's earlier annotations and
 * adds duplicates from those lists, so one layout can serve several labels. Record coordinates run
 * downwards and are negated when an object is positioned. Text objects and their data sources sit
 * in two lists matched by index.
 */
#include "labelstock/files/CAnnotationLayout.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CLayers.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// Red goes in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 0x0080FF.
Colour RecordColour(const tagLabelAnnotations& rec) {
    return Colour(rec.red) | (Colour(rec.green) << 8) | (Colour(rec.blue) << 16);
}

// Colours, pen and fill: line style 0 outlines (hollow), 1 fills (solid).
void ApplyShapeStyle(CShape& shape, const tagLabelAnnotations& rec) {
    shape.SetColor(RecordColour(rec));
    shape.SetPenColor(RecordColour(rec));
    shape.SetPenWidth(rec.penWidth);
    // Any other line style leaves the fill pattern that the shape was constructed with.
    if (rec.lineStyle == 0) shape.SetFillPattern(CShape::kHollow);
    if (rec.lineStyle == 1) shape.SetFillPattern(CShape::kSolid);
}

// Annotations repeat on every label of the sheet.
void PrepareAnnotationObject(CLabelObj& obj) {
    obj.SetLabel({0, 0});
    obj.SetReplication(1);
}

// A box from the record's edges (y down in the file, up in the engine).
template <class Shape>
std::unique_ptr<Shape> ShapeInBox(int left, int top, int right, int bottom, const tagLabelAnnotations& rec) {
    auto shape = std::make_unique<Shape>();
    // The edges are passed on unsorted, so a line keeps the direction it was recorded in.
    shape->SetPosition(left, -top);
    shape->SetEndPoint(QPoint(right, -bottom));
    ApplyShapeStyle(*shape, rec);
    PrepareAnnotationObject(*shape);
    return shape;
}

// The em height in twips at which the text fits a square of the given side.
int FitEmHeight(const QString& text, int side, bool bold, bool italic) {
    side = std::max(side, 20);
    // Font metrics need a running GUI application; without one the em is simply the side.
    if (text.isEmpty() || !qGuiApp) return side;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(1000);
    font.setBold(bold);
    font.setItalic(italic);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width <= 0) return side;
    // Advance is taken as proportional to size, so one measurement at 1000 pixels is scaled: with
    // side 1000, an advance of 2500 gives an em of 400. Short text, such as a single narrow
    // letter, is capped at the side itself.
    return std::max(20, int(std::min<qreal>(side, side * 1000.0 / width)));
}

// Far beyond any page (about 11,000 inches), yet small enough that the shapes' sums and differences of edges
// cannot overflow.
constexpr qint32 kMaxAnnotationTwips = 1 << 24;

// The limits are inclusive and apply to each edge, so a width or height is at most 2^25 and fits
// easily in 32 bits.
bool AnnotationWithinReach(const tagLabelAnnotations& rec) {
    for (const qint32 edge : {rec.left, rec.top, rec.right, rec.bottom})
        if (edge < -kMaxAnnotationTwips || edge > kMaxAnnotationTwips) return false;
    return true;
}

} // namespace

// Defaulted here because destroying the lists of unique_ptr needs the complete object and source
// types, which the header only forward-declares.
CAnnotationLayout::CAnnotationLayout() = default;
CAnnotationLayout::~CAnnotationLayout() = default;

// A null record is ignored. Calls accumulate: nothing built by an earlier call is cleared, and a
// composite record adds three objects.
void CAnnotationLayout::AddAnnotation(const tagLabelAnnotations* rec, const QString& text) {
    if (!rec) return;
    CLabelLayout::AddAnnotation(rec, text);
    // The record is kept as read; only an outline that could stand on a page becomes an object.
    if (!AnnotationWithinReach(*rec)) return;
    switch (rec->kind) {
    case 0:
        CreateRectangle(*rec);
        break;
    case 1:
        CreateLine(*rec);
        break;
    case 2:
        CreateEllipse(*rec);
        break;
    case 3:
        CreateComposite(*rec, true);
        break;
    case 4:
        CreateComposite(*rec, false);
        break;
    case 5:
        CreateText(*rec, text);
        break;
    default:
        break;
    }
}

void CAnnotationLayout::CreateRectangle(const tagLabelAnnotations& rec) {
    if (rec.cornerW == 0 && rec.cornerH == 0) {
        shapeObjects.push_back(ShapeInBox<CRectangle>(rec.left, rec.top, rec.right, rec.bottom, rec));
        return;
    }
    auto rounded = ShapeInBox<CRoundedRect>(rec.left, rec.top, rec.right, rec.bottom, rec);
    rounded->cornerWidth = rec.cornerW;
    rounded->cornerHeight = rec.cornerH;
    shapeObjects.push_back(std::move(rounded));
}

void CAnnotationLayout::CreateLine(const tagLabelAnnotations& rec) {
    shapeObjects.push_back(ShapeInBox<CLine>(rec.left, rec.top, rec.right, rec.bottom, rec));
}

void CAnnotationLayout::CreateEllipse(const tagLabelAnnotations& rec) {
    shapeObjects.push_back(ShapeInBox<COval>(rec.left, rec.top, rec.right, rec.bottom, rec));
}

void CAnnotationLayout::CreateComposite(const tagLabelAnnotations& rec, bool ovalEnds) {
    // 64-bit arithmetic: the edges are outside input.
    const qint64 w = qint64(rec.right) - rec.left;
    // For left 0, right 900, top 0 and bottom 400, the ends span 0 to 300 and 600 to 900 at full
    // height, and the bar spans 300 to 600 across and 150 to 250 down.
    const qint64 third = w / 3;
    const qint64 h = std::llabs(qint64(rec.top) - rec.bottom);
    const auto clampTw = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN / 2, INT_MAX / 2)); };
    const int top = rec.top;
    const int bottom = clampTw(top + h);
    const int leftEnd = rec.left;
    const int rightEnd = clampTw(rec.left + (2 * w) / 3);
    if (ovalEnds) {
        shapeObjects.push_back(ShapeInBox<COval>(leftEnd, top, clampTw(leftEnd + third), bottom, rec));
        shapeObjects.push_back(ShapeInBox<COval>(rightEnd, top, clampTw(rightEnd + third), bottom, rec));
    } else {
        shapeObjects.push_back(ShapeInBox<CRectangle>(leftEnd, top, clampTw(leftEnd + third), bottom, rec));
        shapeObjects.push_back(ShapeInBox<CRectangle>(rightEnd, top, clampTw(rightEnd + third), bottom, rec));
    }
    // The bar: the middle third, a quarter of the height high, centred.
    const int barTop = clampTw(top + (h / 2 - h / 8));
    const int barBottom = clampTw(top + (h / 2 + h / 8));
    // The bar's right edge is measured back from the record's right edge, so rounding leaves no
    // gap: a width of 100 starts the right end at 66 and stops the bar at 67.
    shapeObjects.push_back(
        ShapeInBox<CRectangle>(clampTw(leftEnd + third), barTop, clampTw(qint64(rec.right) - third), barBottom, rec));
}

void CAnnotationLayout::CreateText(const tagLabelAnnotations& rec, const QString& text) {
    auto object = std::make_unique<CText>();
    const bool bold = rec.fontStyle == 2 || rec.fontStyle == 3;
    const bool italic = rec.fontStyle == 1 || rec.fontStyle == 3;
    LogFont font = object->GetFont();
    font.faceName = QStringLiteral("Arial");
    const int side = int(std::clamp<qint64>(qint64(rec.right) - rec.left, 0, 1440 * 100));
    const int em = FitEmHeight(text, side, bold, italic);
    // A negative height asks for the em height rather than the cell height, which is what
    // FitEmHeight computed.
    font.height = -em;
    font.width = 0;
    font.weight = bold ? 700 : 400;
    font.italic = italic ? 1 : 0;
    object->SetFont(font);
    object->SetWordWrapDisabled(true);
    object->SetColor(RecordColour(rec));
    object->SetFillColor(RecordColour(rec));
    // Centred on the box's height: the line is about 1.15 em high.
    const qint64 boxHeight = std::llabs(qint64(rec.bottom) - rec.top);
    // With top 100, bottom 500 and em 200, the line is 230 high and starts at 100 + (400 - 230) /
    // 2 = 185. The em is fitted to the width only, so a line taller than the box starts above it.
    const qint64 lineTop = std::min<qint64>(rec.top, rec.bottom) + (boxHeight - em * 115 / 100) / 2;
    object->SetPosition(rec.left, int(std::clamp<qint64>(-lineTop, INT_MIN / 2, INT_MAX / 2)));
    PrepareAnnotationObject(*object);
    auto source = std::make_unique<CDataSource>();
    source->SetData(text);
    // Both lists must grow together, since CopyToLabel pairs an object with its source by index.
    textObjects.push_back(std::move(object));
    textSources.push_back(std::move(source));
}

void CAnnotationLayout::RemoveAnnotations(CQVDLabel& label) {
    // IDs are gathered first so that nothing is removed while the label's objects are being
    // walked.
    std::vector<int> ids;
    for (CLabelObj* obj : label.GetAllLabelObjs())
        if (obj->IsAnnotation()) ids.push_back(obj->GetID());
    for (const int id : ids) {
        // The source is looked up through its object, so its ID must be taken before the object
        // goes.
        const CDataSource* source = label.GetDataSource(label.GetObject(id));
        const int sourceId = source ? source->GetID() : 0;
        label.RemoveObject(id);
        if (sourceId > 0) label.RemoveDataSource(sourceId);
    }
}

void CAnnotationLayout::CopyToLabel(CQVDLabel& label) const {
    RemoveAnnotations(label);
    const auto place = [&label](std::unique_ptr<CLabelObj> copy, std::unique_ptr<CDataSource> source) {
        copy->SetLayerID(CLayers::kAnnotationLayer);
        copy->SetAnnotation(true);
        label.AddObject(std::move(copy), std::move(source));
    };
    // Shapes are added before texts, whatever order their records came in.
    for (const auto& shape : shapeObjects)
        place(CObjectFactory::DuplicateLabelObj(shape.get(), nullptr), nullptr);
    for (size_t i = 0; i < textObjects.size(); ++i)
        place(CObjectFactory::DuplicateLabelObj(textObjects[i].get(), nullptr),
              CObjectFactory::DuplicateDataSource(textSources[i].get()));
}
