#pragma once
// An 8-bit Windows-1252 ("ANSI") copy of a text, NUL-terminated, for code that reads 8-bit names and
// texts directly. Owns its buffer; not copyable.

#include <QStringView>

#include <cstddef>
#include <memory>

class CAnsiString {
public:
    // Characters without a Windows-1252 byte become '?', as the system's own conversion does.
    explicit CAnsiString(QStringView text);
    CAnsiString(const CAnsiString&) = delete;
    CAnsiString& operator=(const CAnsiString&) = delete;

    const char* c_str() const { return buffer_.get(); }
    operator const char*() const { return buffer_.get(); }
    // Bytes before the terminator.
    std::size_t size() const { return size_; }
    // Some character had no Windows-1252 byte.
    bool lossy() const { return lossy_; }

private:
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    bool lossy_ = false;
};
