#pragma once
// A label window: the corner box and the two rulers around the label view, with the view's scroll bars,
// in one grid. It is the window's switchboard: rulers, the status bar and the view ask it for the zoom, the
// printer text, the layer name and the rotation, and it passes ruler clicks and guides to the right pane.

#include "app/ILabelFrameInfo.h"
#include "framework/ui/docview/child_frame.h"

#include <QPoint>
#include <QPointer>

class CMultiPageView;
class CQuorviID32View;
class CRulerCornerView;
class CRulerView;
class QScrollBar;
class TGuide;

class CChildFrame : public fw::ChildFrame, public ILabelFrameInfo {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;

    CQuorviID32View* GetLabelView() const;
    CMultiPageView* GetPageStrip() const;
    CRulerView* GetHorzRuler() const;
    CRulerView* GetVertRuler() const;
    CRulerCornerView* GetCornerBox() const;
    QScrollBar* GetHorzScrollBar() const;
    QScrollBar* GetVertScrollBar() const;

    // The questions of the rulers and the status bar.
    void GetZoom(float& zoom) override;
    void GetPrintOption(QString& printer) override;
    void GetLayerName(QString& layer) override;
    void GetRotation(int& degrees) override; // truncated toward zero

    // A ruler made a guide: the view drags it from the ruler coordinate (pixels along the ruler).
    void OnRulerGuide(TGuide* guide, int rulerCoordinate);
    // A click that the other ruler turns into a guide: horizontal true goes to the horizontal ruler.
    void OnRulerClick(bool horizontal, QPoint point);
    // The label view takes the focus again (after a click on a pane beside it).
    void OnActivateLabelView();

    void OnMDIActivate(bool activate, fw::ChildFrame* activated, fw::ChildFrame* deactivated) override;

protected:
    bool OnCreateClient(fw::Document* document, fw::DocTemplate& docTemplate) override;

private:
    QPointer<fw::View> view_;
    QPointer<CMultiPageView> pageStrip_;
    QPointer<CRulerView> horzRuler_;
    QPointer<CRulerView> vertRuler_;
    QPointer<CRulerCornerView> corner_;
    QPointer<QScrollBar> hBar_;
    QPointer<QScrollBar> vBar_;
};
