#pragma once
// A test on a private installation: an installation folder with an AutoSave folder and the language file of
// the staged build, a registry file naming it (for this process and for child processes), own profile and
// runtime folders, and a known markup author, so that tests never touch the user's settings or a running
// program and a started program asks nothing at start-up.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString InstallFile(const char* name) const { return QDir(install).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString install;
    QString registry;
};

} // namespace testsupport
