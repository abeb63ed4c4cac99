#pragma once
// The page layout of a label: page and label sizes, margins, the grid of labels on the page and the
// page's position in drawing space, with the mapping between a label cell's own coordinates and the
// page. The program derives its annotation layout from it.

#include "framework/core/object.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/label/CLblAnnotation.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class CLabelObj;

class CLabelLayout : public fw::Object {
    FW_DECLARE_SERIAL(CLabelLayout)
public:
    CLabelLayout() = default;
    CLabelLayout(const CLabelLayout& other);
    // Member-wise, except that the layout of a label keeps its raw position (the label's place on screen).
    CLabelLayout& operator=(const CLabelLayout& other);
    ~CLabelLayout() override = default;
    // Every member, the raw position included.
    void AssignAll(const CLabelLayout& other);
    // Set by the label that holds this layout; not copied.
    void SetKeepsPosition(bool keep) { keepsPosition_ = keep; }

    QSize GetPageSize() const { return pageSize_; }
    void SetPageSize(QSize size) { pageSize_ = size; }
    // cx = side (left) margin, cy = top margin.
    QSize GetMargins() const { return margins_; }
    void SetMargins(int side, int top) { margins_ = {side, top}; }
    QSize GetLabelSize() const { return labelSize_; }
    void SetLabelSize(int w, int h) { labelSize_ = {w, h}; }
    QSize GetNumAcrossDown() const { return acrossDown_; }
    void SetNumAcrossDown(int across, int down) { acrossDown_ = {across, down}; }
    // Distance from one label's left (top) edge to the next one's.
    QSize GetRepeatSize() const { return repeat_; }
    void SetRepeatSize(int h, int v) { repeat_ = {h, v}; }
    // 0 rectangle, 1 rounded rectangle, 2 round, 3 round dumbbell, 4 square dumbbell.
    int GetLblShape() const { return shape_; }
    void SetLblShape(int shape) { shape_ = shape; }
    // 0 laser/ink jet, 1 dot matrix, 2 mini sheet, 3 personal label, 4 thermal.
    int GetLabelType() const { return type_; }
    void SetLabelType(int type) { type_ = type; }
    QString GetBrandName() const { return brand_; }
    void SetBrandName(const QString& name) { brand_ = name; }
    QString GetLayoutName() const { return layoutName_; }
    void SetLayoutName(const QString& name) { layoutName_ = name; }
    // The drawing-space position of the page's top-left corner (the label's screen position).
    QPoint GetRawPosition() const { return rawPosition_; }
    void SetPosition(QPoint pos) { rawPosition_ = pos; }
    // 0 portrait, 1 landscape (90°), 2 180°, 3 270°.
    int GetPrintOrientation() const { return orientation_; }
    void SetPrintOrientation(int orientation) { orientation_ = orientation; }
    bool GetDrawRowsFirst() const { return drawRowsFirst_; }
    void SetDrawRowsFirst(bool rowsFirst) { drawRowsFirst_ = rowsFirst; }

    // The base keeps the record; a subclass that builds objects from it should call the base too.
    virtual void AddAnnotation(const tagLabelAnnotations* rec, const QString& text);
    const std::vector<CLblAnnotation>& GetAnnotationList() const { return annotations_; }
    void ClearAnnotations() { annotations_.clear(); }

    bool IsMultiLabel() const;

    // Drawing twips of the cell's top-left corner.
    QPoint GetLabelOffset(QPoint cell) const;
    // Label coordinates of a cell to drawing space (in place).
    void GetObjScrCoord(QPoint cell, QPoint& pt) const;
    void GetObjScrCoord(QPoint cell, TwRect& rect) const;
    void GetObjScrCoord(QPoint cell, QPoint* pts, int n) const;
    // The union of the objects' bounding boxes, each mapped with its own cell (the selection's page
    // rectangle); all zero for an empty list.
    TwRect GetObjScrCoord(const std::vector<CLabelObj*>& list) const;

    // Drawing space to label coordinates. keepCell false: the cell under the point (a point in a gap or
    // outside the grid goes to the nearest cell); true: the given cell is kept.
    void GetObjLabelCoord(QPoint pagePt, QPoint& cell, QPoint& pos, bool keepCell) const;
    // The cell comes from the rectangle's top-left corner.
    void GetObjLabelCoord(const TwRect& pageRect, QPoint& cell, TwRect& labelRect, bool keepCell) const;
    // The cell comes from the points' top-left; relOut[i] = pts[i] - offset of that cell.
    void GetObjLabelCoord(const QPoint* pts, int n, QPoint& cellOut, QPoint* relOut) const;
    // For creating an object on cell (0,0): origin := the rectangle's top-left in cell (0,0) label
    // coordinates, corners relative to it in the order (left,top), (left,bottom), (right,bottom), (right,top).
    void GetObjLabelCoord(const TwRect& pageRect, QPoint& origin, QPoint corners[4]) const;

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const CLabelLayout& a, const CLabelLayout& b);

private:
    QPoint CellAt(QPoint pagePt) const;

    QSize pageSize_{12240, 15840};
    QSize margins_{720, 720};
    QSize labelSize_{10800, 14400};
    QSize acrossDown_{1, 1};
    QSize repeat_{10800, 14400};
    int shape_ = 0;
    int type_ = 0;
    QString brand_;
    QString layoutName_;
    QPoint rawPosition_{0, 0};
    int orientation_ = 0;
    bool drawRowsFirst_ = true;
    std::vector<CLblAnnotation> annotations_;
    bool keepsPosition_ = false;
};
