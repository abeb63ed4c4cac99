#pragma once
// What a print needs to know of a merge file before it reads records one by one: whether the file can be
// used at all (the same refusals as MergeFile::Read), how it is encoded, how many lines it has and where
// every 64th line starts. Built in one pass that keeps none of the text, so a print holds a few bytes per
// thousand records instead of the whole file; readers on several threads share one index.

#include "qvd32/data/MergeFile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

class MergeFileIndex {
public:
    enum class Encoding { Utf16Le, Utf8WithMark, Utf8, Ansi };
    // A line start kept for every this many lines: a reader that jumps moves over at most this many lines.
    static constexpr qint64 kStride = 64;

    struct Checkpoint {
        qint64 unit = 0;                  // code units after the byte order mark
        bool afterCarriageReturn = false; // the line before ended with CR: an LF here still belongs to it
    };

    // Never null; Status() says whether the file can be used.
    static std::shared_ptr<const MergeFileIndex> Build(const QString& path);
    // The device's bytes from its start (tests, fuzzing).
    static std::shared_ptr<const MergeFileIndex> Build(QIODevice& device);

    MergeFile::Status Status() const { return m_status; }
    bool IsUsable() const { return m_status == MergeFile::Status::Ok; }
    qint64 LineCount() const { return m_lines; }
    Encoding GetEncoding() const { return m_encoding; }
    int UnitBytes() const { return m_encoding == Encoding::Utf16Le ? 2 : 1; }
    // Bytes of the byte order mark before the text.
    qint64 TextStart() const { return m_textStart; }
    // The nearest kept line start at or before `line`: that of line (line / kStride) * kStride.
    const Checkpoint& CheckpointFor(qint64 line) const { return m_checkpoints[size_t(line / kStride)]; }
    // The file as it was indexed (a reader refuses a file that changed since).
    qint64 FileSize() const { return m_size; }
    QDateTime Modified() const { return m_modified; }

    // One line's bytes (without its line end) as text.
    QString DecodeLine(QByteArrayView bytes) const;

private:
    class Builder;
    void Index(QIODevice& device);

    MergeFile::Status m_status = MergeFile::Status::Ok;
    Encoding m_encoding = Encoding::Utf8;
    qint64 m_textStart = 0;
    qint64 m_lines = 0;
    std::vector<Checkpoint> m_checkpoints;
    qint64 m_size = 0;
    QDateTime m_modified;
};
