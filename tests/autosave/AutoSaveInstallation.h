#pragma once
// The auto-save tests' private installation, with their access to its AutoSave folder and to documents.

#include "tests/support/InstallationTest.h"

#include "document/CQuorviID32Doc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

class AutoSaveInstallation : public testsupport::InstallationTest {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallationTest::TearDown();
    }

    QString AutoSaveFolder() const { return QDir(install).filePath("AutoSave"); }
    QStringList AutoSaveFiles() const {
        return QDir(AutoSaveFolder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A new document as the program makes one; the test closes it (OnCloseDocument) or deletes it.
    static CQuorviID32Doc* NewDocument() {
        auto* document = new CQuorviID32Doc;
        EXPECT_TRUE(document->OnNewDocument());
        return document;
    }
    static void Close(CQuorviID32Doc* document) {
        document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteAll(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};
