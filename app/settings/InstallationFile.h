#pragma once
// The per-installation files that hold one archived object (custom objects, default layout). A file
// that cannot be read is set aside as "<path>.bad" so that the next write does not replace what the user
// made unseen; a file whose class this program does not know is left alone.

#include "framework/core/object.h"

#include <QString>
#include <memory>

enum class ObjectFileLoad { loaded, missing, damaged, unknownClass };

// Reads the one object of class className from path; only that class may appear at the top.
ObjectFileLoad LoadObjectFile(const QString& path, const char* className, std::unique_ptr<fw::Object>& object);
// Writes the object through a temporary file; false (and the old file kept) on any failure.
bool SaveObjectFile(const QString& path, const fw::Object& object);
