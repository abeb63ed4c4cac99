// Reads arbitrary bytes as a merge file the way printing and the record browser read one: decoded, cut
// into lines, each line split into its values. Accepted files keep every bound the reader promises.

#include "qvd32/data/MergeFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MergeFile::Text text = MergeFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (text.status != MergeFile::Status::Ok && !text.lines.isEmpty()) std::abort();
    for (const QString& line : text.lines) {
        if (line.size() > MergeFile::kMaxLineChars) std::abort();
        const QStringList values = MergeFile::SplitLine(line);
        if (values.size() > MergeFile::kMaxFields) std::abort();
        if (!values.isEmpty()) MergeFile::LeadingInteger(values.front());
    }
    return 0;
}
