#include "qvd32/data/merge/MergeFileIndex.h"

#include "qvd32/data/merge/MergeLineSplitter.h"

#include "framework/core/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 kIndexChunkBytes = qint64(1) << 20;

} // namespace

class MergeFileIndex::Builder {
    // Without a byte order mark the file is UTF-8 only when all of it is valid UTF-8, which is known at its
    // end; until then each line is measured both ways.
    enum Reading { kAsUtf8, kAsAnsi, kReadings };

    // Where a line breaks a bound, in characters from its start; -1: nowhere. MergeFile::Parse looks at each
    // character in turn and, at one character, first for a NUL, then at the line's length, then at the field
    // count: the first of these wins.
    struct LineBounds {
        qint64 nulAt = -1;        // UTF-16 only: bytes of the other encodings are refused for any NUL
        qint64 extraFieldAt = -1; // the separator that makes one field too many

        MergeFile::Status Check(qint64 length) const {
            qint64 at = length > MergeFile::kMaxLineChars ? MergeFile::kMaxLineChars + 1 : -1;
            MergeFile::Status status = at >= 0 ? MergeFile::Status::LineTooLong : MergeFile::Status::Ok;
            if (nulAt >= 0 && (at < 0 || nulAt <= at)) {
                at = nulAt;
                status = MergeFile::Status::Binary;
            }
            if (extraFieldAt >= 0 && extraFieldAt <= MergeFile::kMaxLineChars && (at < 0 || extraFieldAt < at))
                status = MergeFile::Status::TooManyFields;
            return status;
        }
    };

public:
    explicit Builder(MergeFileIndex& index) : m_index(index) { m_index.m_checkpoints.push_back({}); }

    void Start(const QByteArray& head) {
        QByteArray mark;
        if (head.startsWith("\xFF\xFE")) {
            m_index.m_encoding = Encoding::Utf16Le;
            mark = "\xFF\xFE";
        } else if (head.startsWith("\xEF\xBB\xBF")) {
            m_index.m_encoding = Encoding::Utf8WithMark;
            mark = "\xEF\xBB\xBF";
        } else {
            m_undecided = true;
            return;
        }
        // Decoding the text after the mark drops a second mark that starts it, as reading the file whole does.
        m_skip = head.sliced(mark.size()).startsWith(mark) ? 2 * mark.size() : mark.size();
        m_index.m_textStart = m_skip;
    }

    void Feed(QByteArrayView bytes) {
        const qsizetype skip = std::min<qsizetype>(m_skip, bytes.size());
        m_skip -= skip;
        bytes = bytes.sliced(skip);
        if (m_index.m_encoding == Encoding::Utf16Le) {
            FeedUtf16(bytes);
            return;
        }
        if (bytes.contains('\0')) m_nul = true;
        if (m_undecided) CheckUtf8(bytes, false);
        for (const char byte : bytes) {
            const auto b = uint8_t(byte);
            if (Unit(char16_t(b)) != MergeLineSplitter::kInLine) {
                m_utf8Awaited = 0;
                continue;
            }
            // Characters of the line so far, as UTF-8: a 4-byte sequence is a surrogate pair, and a byte that
            // continues no sequence decodes to a replacement character of its own.
            if ((b & 0xC0) == 0x80) {
                if (m_utf8Awaited > 0)
                    --m_utf8Awaited;
                else
                    ++m_utf8Chars;
                continue;
            }
            ++m_utf8Chars;
            m_utf8Awaited = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            if (b >= 0xF0) ++m_utf8Chars;
        }
    }

    void Finish() {
        if (m_undecided) CheckUtf8({}, true);
        if (m_lineStart < m_unit) EndLine(m_unit);
        switch (m_index.m_encoding) {
        case Encoding::Utf16Le:
            m_index.m_status = m_first[kAsAnsi]; // counted in units, as the ANSI reading counts bytes
            break;
        case Encoding::Utf8WithMark:
            m_index.m_status = m_nul ? MergeFile::Status::Binary : m_first[kAsUtf8];
            break;
        default:
            m_index.m_encoding = m_utf8Valid ? Encoding::Utf8 : Encoding::Ansi;
            m_index.m_status = m_nul ? MergeFile::Status::Binary : m_first[m_utf8Valid ? kAsUtf8 : kAsAnsi];
            break;
        }
    }

private:
    void FeedUtf16(QByteArrayView bytes) {
        for (const char byte : bytes) {
            if (!m_oddByte) {
                m_oddByte = uint8_t(byte);
                continue;
            }
            const char16_t c = char16_t(*m_oddByte | (uint8_t(byte) << 8));
            m_oddByte.reset();
            if (c == 0 && m_bounds[kAsAnsi].nulAt < 0) m_bounds[kAsAnsi].nulAt = m_unit - m_lineStart;
            Unit(c);
        }
    }

    MergeLineSplitter::Step Unit(char16_t c) {
        const int fieldsBefore = m_splitter.Fields();
        const MergeLineSplitter::Step step = m_splitter.Feed(c);
        switch (step) {
        case MergeLineSplitter::kInLine:
            if (m_splitter.Fields() > MergeFile::kMaxFields && fieldsBefore <= MergeFile::kMaxFields) {
                m_bounds[kAsAnsi].extraFieldAt = m_unit - m_lineStart;
                m_bounds[kAsUtf8].extraFieldAt = m_utf8Chars;
            }
            break;
        case MergeLineSplitter::kLineEnd:
            EndLine(m_unit);
            m_lineStart = m_unit + 1;
            if (m_index.m_lines % kStride == 0) m_index.m_checkpoints.push_back({m_unit + 1, c == '\r'});
            break;
        case MergeLineSplitter::kEndTail:
            m_lineStart = m_unit + 1;
            break;
        }
        ++m_unit;
        return step;
    }

    void EndLine(qint64 end) {
        const qint64 lengths[kReadings] = {m_utf8Chars, end - m_lineStart};
        for (int reading = 0; reading < kReadings; ++reading) {
            if (m_first[reading] == MergeFile::Status::Ok) m_first[reading] = m_bounds[reading].Check(lengths[reading]);
            m_bounds[reading] = {};
        }
        m_utf8Chars = 0;
        ++m_index.m_lines;
    }

    // Decodes the bytes in pieces cut before a character's first byte, so that a piece never ends inside a
    // valid character and the pieces are valid exactly when the whole is.
    void CheckUtf8(QByteArrayView bytes, bool last) {
        if (!m_utf8Valid) return;
        m_utf8Carry += bytes;
        qsizetype cut = m_utf8Carry.size();
        if (!last) {
            const qsizetype lowest = std::max<qsizetype>(0, cut - 4);
            for (qsizetype i = cut - 1; i >= lowest; --i)
                if ((uint8_t(m_utf8Carry[i]) & 0xC0) != 0x80) {
                    cut = i;
                    break;
                }
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder.decode(QByteArrayView(m_utf8Carry).first(cut));
        if (decoder.hasError()) m_utf8Valid = false;
        m_utf8Carry.remove(0, cut);
    }

    MergeFileIndex& m_index;
    MergeLineSplitter m_splitter;
    qint64 m_skip = 0;
    bool m_undecided = false;
    bool m_nul = false;
    bool m_utf8Valid = true;
    QByteArray m_utf8Carry;
    std::optional<uint8_t> m_oddByte;
    qint64 m_unit = 0; // units so far
    qint64 m_lineStart = 0;
    qint64 m_utf8Chars = 0; // of the current line
    int m_utf8Awaited = 0;  // continuation bytes the last lead byte announced
    LineBounds m_bounds[kReadings];
    MergeFile::Status m_first[kReadings] = {MergeFile::Status::Ok, MergeFile::Status::Ok};
};

std::shared_ptr<const MergeFileIndex> MergeFileIndex::Build(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        auto index = std::make_shared<MergeFileIndex>();
        index->m_status = MergeFile::Status::Unreadable;
        return index;
    }
    const QFileInfo info(file);
    auto index = std::make_shared<MergeFileIndex>();
    index->m_size = info.size();
    index->m_modified = info.lastModified();
    index->Index(file);
    return index;
}

std::shared_ptr<const MergeFileIndex> MergeFileIndex::Build(QIODevice& device) {
    auto index = std::make_shared<MergeFileIndex>();
    index->Index(device);
    return index;
}

void MergeFileIndex::Index(QIODevice& device) {
    auto refuse = [this](MergeFile::Status status) {
        m_status = status;
        m_lines = 0;
        m_checkpoints.assign(1, {});
    };
    if (!device.isSequential() && device.size() > MergeFile::kMaxFileBytes) {
        refuse(MergeFile::Status::TooLarge);
        return;
    }
    Builder builder(*this);
    // read() takes room for all it is asked for: a small file is not asked for a whole chunk.
    auto readChunk = [&device] {
        return device.read(device.isSequential()
                               ? kIndexChunkBytes
                               : std::clamp(device.size() - device.pos(), qint64(1), kIndexChunkBytes));
    };
    QByteArray chunk = readChunk();
    // Byte order marks (a second one is dropped too) take at most 6 bytes; a device may hand fewer at first.
    while (chunk.size() < 6 && !device.atEnd()) {
        const QByteArray more = readChunk();
        if (more.isEmpty()) break;
        chunk += more;
    }
    builder.Start(chunk);
    qint64 total = 0;
    while (!chunk.isEmpty()) {
        total += chunk.size();
        if (total > MergeFile::kMaxFileBytes) {
            refuse(MergeFile::Status::TooLarge);
            return;
        }
        builder.Feed(chunk);
        chunk = readChunk();
    }
    builder.Finish();
    if (!IsUsable()) refuse(m_status);
}

QString MergeFileIndex::DecodeLine(QByteArrayView bytes) const {
    if (m_encoding == Encoding::Ansi) return fw::DecodeAnsi(bytes);
    // A mark inside the text is a character of it, even at the start of a line.
    QStringDecoder decoder(m_encoding == Encoding::Utf16Le ? QStringDecoder::Utf16LE : QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}
