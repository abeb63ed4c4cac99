#include "app/helpers/TextFiles.h"

#include "framework/core/codepage.h"
#include "framework/core/exceptions.h"
#include "framework/core/file.h"

#include <algorithm>
#include <new>

namespace {

QString DecodeText(const char* buffer, qint64 count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer);
    if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // The mark stays; an odd last byte pairs with the first zero byte after the file.
        const qsizetype units = qsizetype((count + 1) / 2);
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        return text;
    }
    if (count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return QString::fromUtf8(buffer + 3, qsizetype(count - 3));
    return fw::DecodeAnsi(QByteArrayView(buffer, qsizetype(count)));
}

} // namespace

std::unique_ptr<char[]> ReadFileBytes(fw::File& file, qint64& count) {
    const qint64 length = std::max<qint64>(file.GetLength(), 0);
    auto buffer = std::make_unique<char[]>(std::size_t(length) + 2); // zero-filled
    count = file.Read(buffer.get(), length);
    return buffer;
}

bool ReadTextFile(const QString& path, QString& text) {
    fw::File file;
    if (!file.Open(path, QIODevice::ReadOnly)) return false;
    try {
        qint64 count = 0;
        file.Seek(0);
        const std::unique_ptr<char[]> buffer = ReadFileBytes(file, count);
        file.Close();
        QString decoded = DecodeText(buffer.get(), count);
        // Like every C string, the text stops at its first NUL.
        if (const qsizetype nul = decoded.indexOf(QChar(0)); nul >= 0) decoded.truncate(nul);
        text = std::move(decoded);
        return true;
    } catch (const fw::Exception&) {
        return false;
    } catch (const std::bad_alloc&) { // a file larger than the memory we can get
        return false;
    }
}
