#pragma once
// A private installation for the auto-save tests: an installation folder with an AutoSave folder and the
// staged language file, a registry file naming it (for this process and for child processes), and own
// profile and runtime folders, so that tests never touch the user's settings or a running program.

#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "inkmark/TUserProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AutoSaveInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        install = dir.filePath("install");
        QDir().mkpath(install + "/langres");
        QDir().mkpath(install + "/AutoSave");
        QFile::copy(QStringLiteral(QUORVI_STAGE_DIR) + "/langres/qvres409.qvr", install + "/langres/qvres409.qvr");
        registry = dir.filePath("registry.ini");
        QFile file(registry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" + install.toUtf8() +
                   "\"\n\"Language\"=hex:09,04\n");
        file.close();
        fw::reg::OverrideForTests(registry);
        qputenv("QUORVI_PROFILE_DIR", dir.filePath("profile").toUtf8());
        qputenv("QUORVI_RUNTIME_DIR", dir.filePath("run").toUtf8());
        // A markup author is known, so a started program does not ask for one.
        Inkmark::TUserProfile user;
        user.SetName("Test User");
        user.SetInitials("TU");
        ASSERT_TRUE(user.Save("ZRW"));
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::reg::OverrideForTests({});
        qunsetenv("QUORVI_PROFILE_DIR");
        qunsetenv("QUORVI_RUNTIME_DIR");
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

    QTemporaryDir dir;
    QString install;
    QString registry;
};
