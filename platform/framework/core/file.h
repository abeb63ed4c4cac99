#pragma once
// A file whose failures are FileExceptions with the cause a user can be told ("not found", "access
// denied", "disk full"), for code that reads and writes files by exceptions rather than by return values.

#include "framework/core/exceptions.h"

#include <QFile>
#include <QString>

namespace fw {

class File {
public:
    File() = default;
    // Opens at once; throws FileException when the file cannot be opened.
    File(const QString& path, QIODevice::OpenMode mode);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Returns false and fills *error (when given) when the file cannot be opened.
    bool Open(const QString& path, QIODevice::OpenMode mode, FileException* error = nullptr);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

    // Reads up to count bytes; fewer only at the end of the file. Throws on a read error.
    qint64 Read(void* buffer, qint64 count);
    // Writes all bytes or throws (diskFull when the device is out of space).
    void Write(const void* buffer, qint64 count);
    void Flush();
    void Seek(qint64 position);
    qint64 GetPosition() const { return file_.pos(); }
    qint64 GetLength() const { return file_.size(); }
    QString GetFilePath() const { return file_.fileName(); }

    // The device for archives and Qt streams.
    QFile& Device() { return file_; }

    // The cause that describes why opening path with mode failed (file_ holds Qt's error).
    static FileException::Cause OpenFailureCause(const QString& path, QIODevice::OpenMode mode,
                                                 QFileDevice::FileError error);
    // The cause of a read or write error of a file device.
    static FileException::Cause IoFailureCause(QFileDevice::FileError error);

private:
    QFile file_;
};

} // namespace fw
