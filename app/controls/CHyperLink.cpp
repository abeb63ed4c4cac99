/*
 * Shows a label that opens a file or address when clicked and reflects its state in colour and
 * underline. The setters and mouse events change a field and then call Restyle, which works out
 * the whole look from the fields. A click runs through Open to OpenTarget, whose result decides
 * between marking the link visited and reporting the failure.
 */
#include "app/controls/CHyperLink.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr unsigned kIdsHyperlinkFailed = 90110;

QUrl HyperlinkUrl(const QString& target) {
    // An existing file opens as a file; anything else is read as an address as a user would type it.
    if (QFileInfo::exists(target)) return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QUrl::fromUserInput(target);
}

} // namespace

CHyperLink::CHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    // Keeps Qt from guessing the format, so text that looks like markup is shown as written.
    setTextFormat(Qt::PlainText);
    setToolTip(GetTarget());
    Restyle();
}

void CHyperLink::SetTarget(const QString& target) {
    target_ = target;
    setToolTip(GetTarget());
    Restyle();
}

void CHyperLink::SetVisited(bool visited) {
    visited_ = visited;
    Restyle();
}

void CHyperLink::SetUnderlineMode(int mode) {
    underlineMode_ = mode;
    Restyle();
}

void CHyperLink::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Restyle();
}

QColor CHyperLink::CurrentColour() const {
    // Hovering wins over visited, and visited over the plain link colour.
    return hovered_ ? hoverColour_ : visited_ ? visitedColour_ : linkColour_;
}

void CHyperLink::Restyle() {
    QFont shown = font();
    shown.setUnderline(underlineMode_ == kUnderlineAlways || (underlineMode_ == kUnderlineHover && hovered_));
    setFont(shown);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, CurrentColour());
    setPalette(colours);
    if (autoSize_) {
        // Comes after the font change because the size hint depends on the font.
        setFixedSize(sizeHint());
    } else {
        // setFixedSize sets both the minimum and the maximum, so both must be released or the
        // label would stay locked at its last size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    update();
}

bool CHyperLink::OpenTarget(const QString& target) {
    // A blank target counts as a failure, so Open beeps and shows its message for it.
    if (target.trimmed().isEmpty()) return false;
    const QUrl url = HyperlinkUrl(target.trimmed());
    return url.isValid() && QDesktopServices::openUrl(url);
}

void CHyperLink::Open() {
    // Cleared before the look is worked out again, so the link loses its hover style whether
    // opening succeeds or fails.
    hovered_ = false;
    if (OpenTarget(GetTarget())) {
        SetVisited(true);
        return;
    }
    Restyle();
    QApplication::beep();
    fw::AfxMessageBox(fw::StrMsg(kIdsHyperlinkFailed), fw::MB_ICONEXCLAMATION);
}

void CHyperLink::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hovered_ = true;
    Restyle();
}

void CHyperLink::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_ = false;
    Restyle();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Releasing the button outside the label cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // Sent before Open asks for the target, so a directly connected slot can still change it.
    emit clicked();
    Open();
}
