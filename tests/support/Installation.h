#pragma once
// A private installation for tests that meet the registry: a registry file whose installation key names a
// folder of the test's own, so that no test touches the user's settings or installation.

#include <QString>

namespace testsupport {

// Writes `registryFile` with the installation key naming `installRoot` (English, 0409) and points this
// process's registry at it. False when the file could not be written.
bool UseRegistryFile(const QString& registryFile, const QString& installRoot);

} // namespace testsupport
