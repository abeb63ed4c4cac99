/*
 * Places labels in a grid on a page and converts between page coordinates and coordinates relative
 * to one label. Both directions rest on GetLabelOffset, which gives a cell's origin, and CellAt,
 * which finds the cell for a page point. Y grows upwards, so lower rows have smaller y values.
 * Serialize stores the layout, and on loading accepts it only after its values pass the bounds
 * defined here.
 */
#include "qvd32/label/CLabelLayout.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"
#include "qvd32/objects/CLabelObj.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

FW_IMPLEMENT_SERIAL(CLabelLayout, fw::Object, LabelStream::kSchema)

namespace {

// Rounds towards negative infinity, where plain division rounds towards zero: -1 by 4000 gives -1,
// not 0. The divisor must not be zero. The result is clamped before narrowing, so a huge quotient
// cannot wrap.
int FloorDiv(qint64 a, qint64 b) {
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return int(std::clamp<qint64>(q, INT_MIN, INT_MAX));
}

int ClampInt(qint32 v, int lo, int hi) {
    return std::clamp<int>(v, lo, hi);
}

// The field order is the stored format and must match ReadAnnotation exactly.
void WriteAnnotation(fw::Archive& ar, const CLblAnnotation& a) {
    const tagLabelAnnotations& r = a.Record();
    ar << r.kind << r.length << r.reserved << r.left << r.top << r.right << r.bottom << r.cornerW << r.cornerH << r.red
       << r.green << r.blue << r.attribute << r.penWidth << r.lineStyle << r.fontStyle;
    ar << a.GetText();
}

CLblAnnotation ReadAnnotation(fw::Archive& ar) {
    tagLabelAnnotations r;
    ar >> r.kind >> r.length >> r.reserved >> r.left >> r.top >> r.right >> r.bottom >> r.cornerW >> r.cornerH >>
        r.red >> r.green >> r.blue >> r.attribute >> r.penWidth >> r.lineStyle >> r.fontStyle;
    QString text;
    ar >> text;
    // Caps the two codes at the highest value accepted here, so an out-of-range number in a file
    // does not reach later code.
    r.kind = quint8(std::min<int>(r.kind, 5));
    r.fontStyle = quint8(std::min<int>(r.fontStyle, 3));
    return {r, text};
}

// What a page can hold. A stored layout outside these bounds is damage, not a sheet: printing walks every
// cell, so the counts alone would otherwise decide how much memory and time a small file costs.
constexpr int kMaxLayoutTwips = 1440 * 200; // 200 inches: longer than any sheet or roll label
// Keeps coordinate sums within int: for a loaded layout and a cell inside its grid, position,
// margin and cell steps add up to under 101 million.
constexpr int kMaxLayoutPositionTwips = 100'000'000;
constexpr int kMaxLabelsAcrossOrDown = 1000;
constexpr qint64 kMaxLabelsPerPage = 10'000;

// A default QSize has sides of -1, so a size that was not set fails as well.
bool LayoutSizeInBounds(QSize size) {
    return size.width() >= 1 && size.width() <= kMaxLayoutTwips && size.height() >= 1 &&
           size.height() <= kMaxLayoutTwips;
}

// count cells with pitch between their starts fit along a page side of extent.
bool LayoutRowFitsPage(int count, int pitch, int extent) {
    if (count > kMaxLabelsAcrossOrDown) return false;
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    if (std::abs(qint64(pitch)) > kMaxLayoutTwips) return false;
    // A single cell needs no pitch, so zero is allowed there. Otherwise the last start must lie on
    // the page: 3 cells at 4000 reach 8000 and fit a side of 12240, while 5 reach 16000 and do
    // not. Expects a count of at least 1.
    return count == 1 || (pitch >= 1 && qint64(count - 1) * pitch <= extent);
}

// Call after the counts have been raised to at least 1. The product is checked as well as each
// side: 1000 by 1000 passes side by side but makes a million labels, while 100 by 100 just fits.
bool LayoutWithinPageBounds(const CLabelLayout& l) {
    const QSize page = l.GetPageSize();
    const QSize counts = l.GetNumAcrossDown();
    const QSize repeat = l.GetRepeatSize();
    const QSize margins = l.GetMargins();
    const QPoint position = l.GetRawPosition();
    return LayoutSizeInBounds(page) && LayoutSizeInBounds(l.GetLabelSize()) &&
           std::abs(qint64(margins.width())) <= kMaxLayoutTwips &&
           std::abs(qint64(margins.height())) <= kMaxLayoutTwips &&
           std::abs(qint64(position.x())) <= kMaxLayoutPositionTwips &&
           std::abs(qint64(position.y())) <= kMaxLayoutPositionTwips &&
           LayoutRowFitsPage(counts.width(), repeat.width(), page.width()) &&
           LayoutRowFitsPage(counts.height(), repeat.height(), page.height()) &&
           qint64(counts.width()) * counts.height() <= kMaxLabelsPerPage;
}

} // namespace

// Copies the position too, unlike assignment, which may keep the target's own.
CLabelLayout::CLabelLayout(const CLabelLayout& other) : fw::Object(other) {
    AssignAll(other);
}

CLabelLayout& CLabelLayout::operator=(const CLabelLayout& other) {
    if (this == &other) return *this;
    const QPoint position = rawPosition_;
    AssignAll(other);
    // The flag of the target decides, not that of the source, and AssignAll does not copy it.
    if (keepsPosition_) rawPosition_ = position;
    return *this;
}

// Copies every stored field regardless of keepsPosition_. A new field has to be added here, in
// both halves of Serialize and in operator==.
void CLabelLayout::AssignAll(const CLabelLayout& o) {
    if (this == &o) return;
    pageSize_ = o.pageSize_;
    margins_ = o.margins_;
    labelSize_ = o.labelSize_;
    acrossDown_ = o.acrossDown_;
    repeat_ = o.repeat_;
    shape_ = o.shape_;
    type_ = o.type_;
    brand_ = o.brand_;
    layoutName_ = o.layoutName_;
    rawPosition_ = o.rawPosition_;
    orientation_ = o.orientation_;
    drawRowsFirst_ = o.drawRowsFirst_;
    annotations_ = o.annotations_;
}

void CLabelLayout::AddAnnotation(const tagLabelAnnotations* rec, const QString& text) {
    if (rec) annotations_.emplace_back(*rec, text);
}

bool CLabelLayout::IsMultiLabel() const {
    return qint64(acrossDown_.width()) * acrossDown_.height() > 1;
}

// With position (0,0), margins 300 by 720 and repeat 4000 by 2000, cell (1,2) starts at x =
// 300+4000 = 4300 and y = -720-4000 = -4720.
QPoint CLabelLayout::GetLabelOffset(QPoint cell) const {
    return {rawPosition_.x() + margins_.width() + cell.x() * repeat_.width(),
            rawPosition_.y() - margins_.height() - cell.y() * repeat_.height()};
}

void CLabelLayout::GetObjScrCoord(QPoint cell, QPoint& pt) const {
    pt += GetLabelOffset(cell);
}

// Moves opposite edges by the same amount, so the size and any reversed edge order are kept.
void CLabelLayout::GetObjScrCoord(QPoint cell, TwRect& rect) const {
    const QPoint off = GetLabelOffset(cell);
    rect.left += off.x();
    rect.right += off.x();
    rect.top += off.y();
    rect.bottom += off.y();
}

void CLabelLayout::GetObjScrCoord(QPoint cell, QPoint* pts, int n) const {
    if (!pts) return;
    const QPoint off = GetLabelOffset(cell);
    for (int i = 0; i < n; ++i)
        pts[i] += off;
}

TwRect CLabelLayout::GetObjScrCoord(const std::vector<CLabelObj*>& list) const {
    TwRect all;
    // The first box is taken as it is. Merging it with the default rectangle would stretch the
    // result to that rectangle's edges.
    bool first = true;
    for (const CLabelObj* obj : list) {
        if (!obj) continue;
        // Normalised so that top is the larger y, which is why top is merged with max and bottom
        // with min. Each object is shifted by its own cell, and an empty list gives a default
        // rectangle.
        TwRect box = obj->GetBoundingBox().NormalizedYUp();
        GetObjScrCoord(obj->GetLabel(), box);
        if (first) {
            all = box;
            first = false;
            continue;
        }
        all.left = std::min(all.left, box.left);
        all.right = std::max(all.right, box.right);
        all.top = std::max(all.top, box.top);
        all.bottom = std::min(all.bottom, box.bottom);
    }
    return all;
}

// Reverses GetLabelOffset. With the same margins and repeat, point (4500,-4800) gives column
// 4200/4000 = 1 and row 4080/2000 = 2. The gap after a label belongs to that label's cell, and
// points off the grid go to the nearest edge cell.
QPoint CLabelLayout::CellAt(QPoint pagePt) const {
    // A repeat of zero or less (damaged or unfinished layouts) puts everything in the first cell.
    const int across = std::max(1, acrossDown_.width());
    const int down = std::max(1, acrossDown_.height());
    int col = 0;
    int row = 0;
    if (repeat_.width() > 0) col = FloorDiv(qint64(pagePt.x()) - rawPosition_.x() - margins_.width(), repeat_.width());
    if (repeat_.height() > 0)
        row = FloorDiv(qint64(rawPosition_.y()) - margins_.height() - pagePt.y(), repeat_.height());
    return {std::clamp(col, 0, across - 1), std::clamp(row, 0, down - 1)};
}

void CLabelLayout::GetObjLabelCoord(QPoint pagePt, QPoint& cell, QPoint& pos, bool keepCell) const {
    // With keepCell the caller's cell is an input, so pos may lie outside that label, for instance
    // while an object is dragged beyond its edge.
    if (!keepCell) cell = CellAt(pagePt);
    pos = pagePt - GetLabelOffset(cell);
}

void CLabelLayout::GetObjLabelCoord(const TwRect& pageRect, QPoint& cell, TwRect& labelRect, bool keepCell) const {
    const TwRect n = pageRect.NormalizedYUp();
    // The upper left corner picks the cell, so a rectangle spanning several labels belongs to the
    // one where it starts. The result keeps the edge order of pageRect, not the normalised one.
    if (!keepCell) cell = CellAt({n.left, n.top});
    const QPoint off = GetLabelOffset(cell);
    labelRect = {pageRect.left - off.x(), pageRect.top - off.y(), pageRect.right - off.x(), pageRect.bottom - off.y()};
}

void CLabelLayout::GetObjLabelCoord(const QPoint* pts, int n, QPoint& cellOut, QPoint* relOut) const {
    // Without points both outputs stay untouched, so callers must set them beforehand.
    if (!pts || n <= 0) return;
    int minX = pts[0].x();
    int maxY = pts[0].y();
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, pts[i].x());
        maxY = std::max(maxY, pts[i].y());
    }
    // The upper left corner of the points' bounding box picks one cell for the whole shape.
    // Choosing per point would tear apart a shape that crosses labels.
    cellOut = CellAt({minX, maxY});
    const QPoint off = GetLabelOffset(cellOut);
    if (relOut)
        for (int i = 0; i < n; ++i)
            relOut[i] = pts[i] - off;
}

void CLabelLayout::GetObjLabelCoord(const TwRect& pageRect, QPoint& origin, QPoint corners[4]) const {
    const TwRect n = pageRect.NormalizedYUp();
    // Measured from the first cell whatever label the rectangle covers, so origin can lie far
    // outside one label.
    const QPoint off = GetLabelOffset({0, 0});
    origin = QPoint(n.left, n.top) - off;
    if (!corners) return;
    // Corners are relative to origin and run from the upper left down, across and up. A box 1000
    // wide and 500 high gives (0,0), (0,-500), (1000,-500), (1000,0).
    corners[0] = {0, 0};
    corners[1] = {0, n.bottom - n.top};
    corners[2] = {n.right - n.left, n.bottom - n.top};
    corners[3] = {n.right - n.left, 0};
}

void CLabelLayout::Serialize(fw::Archive& ar) {
    using namespace LabelStream;
    if (ar.IsStoring()) {
        Write(ar, pageSize_);
        Write(ar, margins_);
        Write(ar, labelSize_);
        Write(ar, acrossDown_);
        Write(ar, repeat_);
        ar << qint32(shape_) << qint32(type_) << brand_ << layoutName_;
        Write(ar, rawPosition_);
        ar << qint32(orientation_);
        WriteBool(ar, drawRowsFirst_);
        WriteCount(ar, annotations_.size());
        for (const CLblAnnotation& a : annotations_)
            WriteAnnotation(ar, a);
        return;
    }
    // Loads into a temporary, so an exception while reading or checking leaves this layout as it
    // was.
    CLabelLayout read;
    read.pageSize_ = ReadSize(ar);
    read.margins_ = ReadSize(ar);
    read.labelSize_ = ReadSize(ar);
    read.acrossDown_ = ReadSize(ar);
    read.repeat_ = ReadSize(ar);
    qint32 shape = 0, type = 0, orientation = 0;
    ar >> shape >> type >> read.brand_ >> read.layoutName_;
    read.rawPosition_ = ReadPoint(ar);
    ar >> orientation;
    read.drawRowsFirst_ = ReadBool(ar);
    const quint32 n = ReadCount(ar, 33 + 1);
    // Reserves for at most 1024 entries up front. A larger stored count makes the list grow only
    // as entries are really read.
    read.annotations_.reserve(std::min<quint32>(n, 1024));
    for (quint32 i = 0; i < n; ++i)
        read.annotations_.push_back(ReadAnnotation(ar));

    // Values that are counted or divided by stay in range whatever the file says.
    read.acrossDown_ = {std::max(1, read.acrossDown_.width()), std::max(1, read.acrossDown_.height())};
    read.shape_ = ClampInt(shape, 0, 4);
    read.type_ = ClampInt(type, 0, 4);
    read.orientation_ = ClampInt(orientation, 0, 3);
    // Must follow the clamping above, because the grid check expects counts of at least 1.
    if (!LayoutWithinPageBounds(read)) throw fw::ArchiveException(fw::ArchiveException::generic, ar.GetFileName());
    // Uses AssignAll rather than "=", which would keep the old position when keepsPosition_ is
    // set.
    AssignAll(read);
}

// The position counts, so a layout that kept its own position on assignment can differ from its
// source. keepsPosition_ itself is not compared.
bool operator==(const CLabelLayout& a, const CLabelLayout& b) {
    return a.pageSize_ == b.pageSize_ && a.margins_ == b.margins_ && a.labelSize_ == b.labelSize_ &&
           a.acrossDown_ == b.acrossDown_ && a.repeat_ == b.repeat_ && a.shape_ == b.shape_ && a.type_ == b.type_ &&
           a.brand_ == b.brand_ && a.layoutName_ == b.layoutName_ && a.rawPosition_ == b.rawPosition_ &&
           a.orientation_ == b.orientation_ && a.drawRowsFirst_ == b.drawRowsFirst_ && a.annotations_ == b.annotations_;
}
