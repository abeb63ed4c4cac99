#pragma once
// Tells the user why a merge file gives no records: it cannot be read, is too large, or is damaged (binary
// data, an overlong line, too many fields) or empty.

#include "qvd32/data/MergeFile.h"

#include <QString>

// Shows the message for a file that was read with this status and these lines; false when there was
// nothing to say (the file is fine and holds lines).
bool ReportMergeFileProblem(const QString& path, const MergeFile::Text& text);
