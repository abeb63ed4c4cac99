#pragma once
// The box where the two rulers meet. A click on it gives the focus back to the label view.

#include "framework/ui/docview/view.h"

class CRulerCornerView : public fw::View {
    Q_OBJECT
public:
    explicit CRulerCornerView(fw::Document* document, QWidget* parent = nullptr);

    void OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) override;
    void OnDraw(QPainter& painter) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
