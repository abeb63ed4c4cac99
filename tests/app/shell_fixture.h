#pragma once
// A private installation for start-up tests: an installation folder with the language files of the
// staged build, a registry file naming it, and own profile and runtime folders, so that tests never touch
// the user's settings or a running program.

#include "framework/core/registry.h"
#include "inkmark/TUserProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ShellInstallation : public ::testing::Test {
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
        // A markup author is known, so start-up does not prompt for one.
        Inkmark::TUserProfile user;
        user.SetName("Test User");
        user.SetInitials("TU");
        ASSERT_TRUE(user.Save("ZRW"));
    }
    void TearDown() override {
        fw::reg::OverrideForTests({});
        qunsetenv("QUORVI_PROFILE_DIR");
        qunsetenv("QUORVI_RUNTIME_DIR");
    }
    QString InstallFile(const char* name) const { return QDir(install).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString install;
    QString registry;
};
