#include "wizards/base/TWizardBanner.h"

#include <QPainter>

namespace {
constexpr int kBannerTextHeight = 56;
constexpr int kBannerMargin = 12;
} // namespace

TWizardBanner::TWizardBanner(QWidget* parent) : QWidget(parent) {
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
    const int height = picture_.isNull() ? kBannerTextHeight : picture_.height();
    return {picture_.isNull() ? 400 : picture_.width(), height};
}

void TWizardBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_);
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().text().color());
    const QRect text = rect().adjusted(kBannerMargin, kBannerMargin / 2, -kBannerMargin, -kBannerMargin / 2);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, pageCaption_.isEmpty() ? title_ : pageCaption_);
    painter.setFont(font());
    if (!pageCaption_.isEmpty())
        painter.drawText(text.adjusted(kBannerMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, title_);
    painter.setPen(palette().mid().color());
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
