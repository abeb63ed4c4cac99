#include "qvd32/data/merge/MergeFileReader.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kReaderChunkBytes = qint64(64) << 10;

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
    m_buffer.clear();
    m_pos = 0;
    m_splitter = MergeLineSplitter(start.afterCarriageReturn);
    m_line = line / MergeFileIndex::kStride * MergeFileIndex::kStride;
}

bool MergeFileReader::Fill() {
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray more = m_device->read(kReaderChunkBytes);
    m_buffer += more;
    return !more.isEmpty();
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
            if (m_line == n) text += QByteArrayView(m_buffer).sliced(spanStart, m_pos - spanStart);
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
