#pragma once
// Reading whole text files whatever their encoding: UTF-16LE and UTF-8 by their byte-order mark, anything
// else as Windows-1252.

#include <QString>

#include <memory>

namespace fw {
class File;
}

// Reads an open file (callers seek to its start) into a buffer of the file's length plus two zero bytes,
// so that its text is terminated whether it is read as 8-bit or as UTF-16. count receives the number of
// bytes read; every byte after them is zero. Throws fw::FileException on a read error.
std::unique_ptr<char[]> ReadFileBytes(fw::File& file, qint64& count);

// Reads the whole file at path into text. A UTF-16LE file keeps its mark (the text starts with U+FEFF),
// a UTF-8 file loses it, anything else (and a file of fewer than two bytes) is Windows-1252. The text
// ends at the first NUL character. Returns false, with text unchanged, when the file cannot be opened
// or read; the caller reports.
bool ReadTextFile(const QString& path, QString& text);
