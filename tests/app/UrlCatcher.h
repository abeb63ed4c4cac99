#pragma once
// Takes the addresses that the program opens with the desktop's programs, for one URL scheme, while it
// lives: a test sees what a click would have opened without starting a browser.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    explicit UrlCatcher(QString scheme) : scheme_(std::move(scheme)) {
        QDesktopServices::setUrlHandler(scheme_, this, "Catch");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }

    QList<QUrl> urls;

public slots:
    void Catch(const QUrl& url) { urls.append(url); }

private:
    QString scheme_;
};
