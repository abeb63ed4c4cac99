#include "qvd32/data/merge/MergeFileReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kReaderChunkBytes = qint64(64) << 10;
// A character takes at most 4 bytes (a surrogate pair of UTF-16 counts as two characters).
constexpr qsizetype kMaxLineBytes = 4 * (MergeFile::kMaxLineChars + 1);

} // namespace

std::unique_ptr<MergeFileReader> MergeFileReader::Open(const QString& path,
                                                       std::shared_ptr<const MergeFileIndex> index) {
    if (!index || !index->IsUsable()) return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return nullptr;
    const QFileInfo info(*file);
    if (info.size() != index->FileSize() || info.lastModified() != index->Modified()) return nullptr;
    return std::make_unique<MergeFileReader>(std::move(index), std::move(file));
}

MergeFileReader::MergeFileReader(std::shared_ptr<const MergeFileIndex> index, std::unique_ptr<QIODevice> device)
    : m_index(std::move(index)), m_device(std::move(device)) {}

MergeFileReader::~MergeFileReader() = default;

std::optional<QString> MergeFileReader::ReadLine(const QString& path, qint64 n) {
    const std::unique_ptr<MergeFileReader> reader = Open(path, MergeFileIndex::Build(path));
    return reader ? reader->Line(n) : std::nullopt;
}

void MergeFileReader::Seek(qint64 line) {
    const MergeFileIndex::Checkpoint& start = m_index->CheckpointFor(line);
    m_device->seek(m_index->TextStart() + start.unit * m_index->UnitBytes());
    m_buffer.resize(0); // keeps its room
    m_pos = 0;
    m_splitter = MergeLineSplitter(start.afterCarriageReturn);
    m_line = line / MergeFileIndex::kStride * MergeFileIndex::kStride;
}

bool MergeFileReader::Fill() {
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    // Read into the buffer's own room, which it keeps from one read to the next.
    const qint64 wanted = m_device->isSequential()
                              ? kReaderChunkBytes
                              : std::clamp(m_device->size() - m_device->pos(), qint64(0), kReaderChunkBytes);
    if (wanted == 0) return false;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + qsizetype(wanted));
    const qint64 read = m_device->read(m_buffer.data() + kept, wanted);
    m_buffer.resize(kept + qsizetype(std::max<qint64>(read, 0)));
    return read > 0;
}

std::optional<QString> MergeFileReader::Line(qint64 n) {
    if (n < 0 || n >= LineCount()) return std::nullopt;
    if (m_line < 0 || n < m_line || n - m_line >= MergeFileIndex::kStride) Seek(n);
    const int unitBytes = m_index->UnitBytes();
    QByteArray text; // the line's bytes that an earlier buffer held
    qsizetype spanStart = m_pos;
    auto finish = [&](qsizetype spanEnd) {
        const QByteArrayView span = QByteArrayView(m_buffer).sliced(spanStart, spanEnd - spanStart);
        if (text.isEmpty()) return m_index->DecodeLine(span);
        text += span;
        return m_index->DecodeLine(text);
    };
    for (;;) {
        if (m_buffer.size() - m_pos < unitBytes) {
            if (m_line == n) {
                text += QByteArrayView(m_buffer).sliced(spanStart, m_pos - spanStart);
                // Longer than any line the index let through: the file is no longer the one it indexed.
                if (text.size() > kMaxLineBytes) return std::nullopt;
            }
            if (!Fill()) {
                // The last line needs no line end; any other line missing means the file was cut short.
                if (m_line != n) return std::nullopt;
                ++m_line;
                return m_index->DecodeLine(text);
            }
            spanStart = m_pos;
            continue;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_buffer.constData()) + m_pos;
        const char16_t unit = unitBytes == 2 ? char16_t(bytes[0] | (bytes[1] << 8)) : char16_t(bytes[0]);
        switch (m_splitter.Feed(unit)) {
        case MergeLineSplitter::kInLine:
            m_pos += unitBytes;
            break;
        case MergeLineSplitter::kEndTail:
            m_pos += unitBytes;
            if (m_line == n) spanStart = m_pos; // the tail comes first: the line starts after it
            break;
        case MergeLineSplitter::kLineEnd: {
            const qsizetype end = m_pos;
            m_pos += unitBytes;
            if (m_line++ == n) return finish(end);
            if (m_line == n) spanStart = m_pos;
            break;
        }
        }
    }
}
