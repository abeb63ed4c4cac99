#pragma once
// Helpers shared by the object tests: every creatable object class by name, a builder that sets every
// stored property to a value other than the class default, a property dump for comparisons, and
// archive round trips through memory.

#include "qvd32/objects/CLabelObj.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

namespace objtest {

// The class names of every object class that an archive can create.
const std::vector<const char*>& CreatableClassNames();
// The abstract object classes (registered for kind tests only).
const std::vector<const char*>& AbstractClassNames();

std::unique_ptr<CLabelObj> CreateByName(const char* name);
// Sets every stored property of obj (at every class level) to a non-default value; `seed` varies them.
void SetAllProperties(CLabelObj& obj, int seed = 1);
// One "name=value" line per stored property, prefixed by the class level.
QStringList Dump(const CLabelObj& obj);

QByteArray Write(const std::vector<const CLabelObj*>& objects);
// Reads `count` tagged objects; throws what the archive throws.
std::vector<std::unique_ptr<CLabelObj>> Read(const QByteArray& bytes, int count);

QString FixturePath(const char* name);

} // namespace objtest
