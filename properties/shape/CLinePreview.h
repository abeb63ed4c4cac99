#pragma once
// The Line Options page's preview: a line of its own, drawn across the window 5 pixels in from each side with
// whatever the sheet's pages wrote into it. A disabled preview (several lines edited) is left grey.

#include <QWidget>

#include <memory>

class CLine;

class CLinePreview : public QWidget {
    Q_OBJECT
public:
    explicit CLinePreview(QWidget* parent = nullptr);
    ~CLinePreview() override;
    CLine& GetLine() const { return *line_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<CLine> line_;
};
