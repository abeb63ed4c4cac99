#include "Installation.h"

#include "framework/core/registry.h"

#include <QFile>

namespace testsupport {

bool UseRegistryFile(const QString& registryFile, const QString& installRoot) {
    QFile file(registryFile);
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (opened) {
        file.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n");
        file.write(QStringLiteral("\"InstallRoot\"=\"%1\"\n").arg(installRoot).toUtf8());
        file.write("\"Language\"=hex:09,04\n");
        file.close();
    }
    fw::reg::OverrideForTests(registryFile);
    return opened;
}

} // namespace testsupport
