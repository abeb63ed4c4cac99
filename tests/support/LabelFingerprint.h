#pragma once
// A readable, order-independent account of everything an undo must give back: every object (id, kind,
// page, cell, z, bound source and the digest of all its stored properties), every data source, the
// pages with their markup and the layout. Two labels that differ in any of these differ here.

#include <QByteArray>

#include <string>
#include <vector>

class CQVDLabel;

namespace fw {
class Object;
}

namespace testsupport {

std::vector<std::string> Fingerprint(CQVDLabel& label);

// The bytes an object writes to an archive, as it is saved with the document.
QByteArray Store(const fw::Object* object);

} // namespace testsupport
