#pragma once
// A text that opens its target (a web address, a "mailto:" address or a file) when clicked: blue, purple
// once visited, red while the mouse is over it, underlined as its underline mode says. A target that no
// program opens gives a message and the link stays unvisited.

#include <QColor>
#include <QLabel>

class CHyperLink : public QLabel {
    Q_OBJECT
public:
    // Underline modes.
    static constexpr int kUnderlineHover = -1;
    static constexpr int kUnderlineAlways = 1;
    static constexpr int kUnderlineNever = 0;

    explicit CHyperLink(const QString& text = {}, QWidget* parent = nullptr);

    // The target; empty means the link's text. Also the tooltip.
    void SetTarget(const QString& target);
    QString GetTarget() const { return target_.isEmpty() ? text() : target_; }
    void SetVisited(bool visited);
    bool IsVisited() const { return visited_; }
    void SetUnderlineMode(int mode);
    int GetUnderlineMode() const { return underlineMode_; }
    // On: the control keeps the size of its text.
    void SetAutoSize(bool autoSize);
    bool IsHovered() const { return hovered_; }
    // The colour the text is drawn in now.
    QColor CurrentColour() const;

    // Opens the target with the desktop's program for it (never through a shell); false when none did.
    static bool OpenTarget(const QString& target);
    // A click: opens the target; visited on success, else the failure message.
    void Open();

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Restyle();

    QColor linkColour_{0, 0, 238};
    QColor visitedColour_{85, 26, 139};
    QColor hoverColour_{255, 0, 0};
    bool hovered_ = false;
    bool visited_ = false;
    int underlineMode_ = kUnderlineHover;
    bool autoSize_ = true;
    QString target_;
};
