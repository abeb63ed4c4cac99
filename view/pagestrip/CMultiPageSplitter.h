#pragma once
// A label window's two columns: the label view with its rulers, and the page strip at its right, which is
// shown only while the label has more than one page and is kept 75 to 200 pixels wide.

#include <QSplitter>

class CMultiPageSplitter : public QSplitter {
    Q_OBJECT
public:
    static constexpr int kStripMinimum = 75;
    static constexpr int kStripMaximum = 200;
    static constexpr int kStripAfterResize = 137;

    explicit CMultiPageSplitter(QWidget* parent = nullptr);

    // The label view's column and the strip's (added in this order).
    void SetPanes(QWidget* labelPane, QWidget* strip);
    void ShowPageStrip(bool show);
    bool IsPageStripShown() const { return stripShown_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* strip_ = nullptr;
    bool stripShown_ = true;
};
