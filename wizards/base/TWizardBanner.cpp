/*
 * Paints the strip from three stored values: a picture, a title and a page caption. The setters
 * only store and ask for a repaint; paintEvent does all the drawing. A new picture also calls for
 * a new layout, since sizeHint depends on it.
 */
#include "wizards/base/TWizardBanner.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kBannerTextHeight = 56;
constexpr int kBannerMargin = 12;
} // namespace

TWizardBanner::TWizardBanner(QWidget* parent) : QWidget(parent) {
    // The fixed vertical policy makes a layout take the height from sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TWizardBanner::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    updateGeometry();
    update();
}

void TWizardBanner::SetCaptions(const QString& title, const QString& pageCaption) {
    title_ = title;
    pageCaption_ = pageCaption;
    update();
}

QSize TWizardBanner::sizeHint() const {
    if (picture_.isNull()) return {400, kBannerTextHeight};
    const QSize picture = picture_.deviceIndependentSize().toSize();
    // Measured in device-independent pixels: a picture of 200 by 160 at ratio 2 counts as 100 by
    // 80 and gives 500 by max(56, 86) = 86.
    return {400 + picture.width(), std::max(kBannerTextHeight, picture.height() + kBannerMargin / 2)};
}

void TWizardBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    QRect text = rect().adjusted(kBannerMargin, kBannerMargin / 2, -kBannerMargin, -kBannerMargin / 2);
    if (!picture_.isNull()) {
        const QSize picture = picture_.deviceIndependentSize().toSize();
        const QPoint at(width() - kBannerMargin - picture.width(), (height() - picture.height()) / 2);
        painter.drawPixmap(at, picture_);
        // Ends the text area one margin before the picture.
        text.setRight(at.x() - kBannerMargin);
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().text().color());
    // Without a page caption the title moves up into the bold place and is not drawn a second time
    // below.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, pageCaption_.isEmpty() ? title_ : pageCaption_);
    painter.setFont(font());
    if (!pageCaption_.isEmpty())
        painter.drawText(text.adjusted(kBannerMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, title_);
    painter.setPen(palette().mid().color());
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
