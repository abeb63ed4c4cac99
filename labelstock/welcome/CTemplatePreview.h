#pragma once
// Draws the whole page of a template's label, scaled to fit and centred, on the workspace colour.

#include <QWidget>

class CQVDLabel;

class CTemplatePreview : public QWidget {
    Q_OBJECT
public:
    explicit CTemplatePreview(QWidget* parent = nullptr);
    // Null draws nothing but the background.
    void SetLabel(CQVDLabel* label) { label_ = label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CQVDLabel* label_ = nullptr;
};
