#pragma once
// A ruler beside the label view: the document's unit at the view's zoom and scroll position, numbered major
// ticks, minor ticks chosen to fit the zoom, and a yellow mark that follows the cursor. Rulers keep no copy
// of the label: the label view of their own window tells them origin, scroll and cursor through update
// hints, and they ask their child frame for the zoom. A click creates a guide through the document.

#include "framework/ui/docview/view.h"

#include <QPoint>

class CQuorviID32Doc;
class TGuide;

class CRulerView : public fw::View {
    Q_OBJECT
public:
    static constexpr int kThickness = 16;
    static constexpr int kNoMark = -10;

    explicit CRulerView(fw::Document* document, QWidget* parent = nullptr);

    CQuorviID32Doc* GetDocument() const;
    void SetVertical(bool vertical);
    bool IsVertical() const { return vertical_; }

    int GetOrigin() const { return origin_; }
    int GetScrollOffset() const { return scrollOffset_; }
    int GetMarkPos() const { return markPos_; }

    // Adds a guide at the ruler point (ruler client pixels) and hands it to the view to drag. Returns the
    // guide, or null without a document.
    TGuide* AddGuideAt(QPoint point);

    // The zoom of the label view beside the ruler (1 when the ruler stands alone).
    float GetZoom() const;

    void OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) override;
    void OnDraw(QPainter& painter) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MoveMark(int position);
    void OnLButtonDown(QPoint point);
    void OnRButtonDown(QPoint point);

    bool vertical_ = false;
    int origin_ = 0;       // the label origin along the ruler, unzoomed pixels
    int scrollOffset_ = 0; // the view's scroll position along the ruler, pixels
    int markPos_ = kNoMark;
};
