#pragma once
// The strip at the top of a wizard: the active page's caption and the wizard's caption on a light band, with the
// wizard's picture, when it has one, at the right end.

#include <QPixmap>
#include <QString>
#include <QWidget>

class TWizardBanner : public QWidget {
    Q_OBJECT
public:
    explicit TWizardBanner(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    void SetCaptions(const QString& title, const QString& pageCaption);
    QString PageCaption() const { return pageCaption_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QString title_;
    QString pageCaption_;
};
