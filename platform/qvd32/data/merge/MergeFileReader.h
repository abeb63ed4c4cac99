#pragma once
// Reads a merge file's lines as a print advances through its records: forward from where the last line
// ended, or from the nearest line start its index kept when a run jumps (a range of a print that starts
// further on). Holds one buffer of the file, never the whole file; each run has its own reader.

#include "qvd32/data/merge/MergeFileIndex.h"
#include "qvd32/data/merge/MergeLineSplitter.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

class MergeFileReader {
public:
    // Null when the index refused the file, the file cannot be opened or it changed since it was indexed.
    static std::unique_ptr<MergeFileReader> Open(const QString& path, std::shared_ptr<const MergeFileIndex> index);
    // The device holds the bytes the index was built from, open for reading.
    MergeFileReader(std::shared_ptr<const MergeFileIndex> index, std::unique_ptr<QIODevice> device);
    ~MergeFileReader();
    // One line of a file that is usable as a whole (see MergeFile::Read), read without holding the file.
    static std::optional<QString> ReadLine(const QString& path, qint64 n);

    qint64 LineCount() const { return m_index->LineCount(); }
    // Line n's text without its line end, as MergeFile::Read gives it; nullopt past the last line or when
    // the file ends sooner than it did when it was indexed.
    std::optional<QString> Line(qint64 n);

private:
    void Seek(qint64 line);
    bool Fill();

    std::shared_ptr<const MergeFileIndex> m_index;
    std::unique_ptr<QIODevice> m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0; // the next byte of the buffer to cut
    MergeLineSplitter m_splitter;
    qint64 m_line = -1; // the line the next unit belongs to (-1: nowhere yet)
};
