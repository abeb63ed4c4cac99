#pragma once
// Paths a label stores (merge files, the PDF output file, pictures named by data) are kept as the user
// gave them; a relative one means "beside the document", so it is taken from the document's folder, never
// from the current folder, and the label still works when its folder is moved or copied as a whole.

#include <QString>

namespace storedpath {

// The file a stored path names: a relative path against documentFolder when that is known; an absolute
// path, an empty one or one without a known folder as it stands.
QString Resolve(const QString& documentFolder, const QString& stored);

// The text to store when a document moves from one folder to another: a relative path that would name
// another file from the new folder becomes the absolute path of the file it named; everything else is
// kept as it is.
QString Rebase(const QString& stored, const QString& oldFolder, const QString& newFolder);

} // namespace storedpath
