/*
 * Encodes the text once, in the constructor, and copies the bytes into a buffer with room for the
 * terminator.
 */
#include "app/helpers/CAnsiString.h"

#include "framework/core/codepage.h"

#include <cstring>

CAnsiString::CAnsiString(QStringView text) {
    const QByteArray bytes = fw::EncodeAnsi(text, &lossy_);
    size_ = std::size_t(bytes.size());
    buffer_ = std::make_unique<char[]>(size_ + 1); // zero-filled: the terminator is in place
    std::memcpy(buffer_.get(), bytes.constData(), size_);
}
