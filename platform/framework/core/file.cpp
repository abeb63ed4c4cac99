#include "framework/core/file.h"

#include <QDir>
#include <QFileInfo>

namespace fw {

File::File(const QString& path, QIODevice::OpenMode mode) {
    FileException error(FileException::none);
    if (!Open(path, mode, &error)) throw error;
}

bool File::Open(const QString& path, QIODevice::OpenMode mode, FileException* error) {
    if (file_.isOpen()) file_.close();
    file_.setFileName(path);
    if (!path.isEmpty() && file_.open(mode)) return true;
    if (error) {
        error->cause = OpenFailureCause(path, mode, file_.error());
        error->path = path;
    }
    return false;
}

void File::Close() {
    if (!file_.isOpen()) return;
    const bool flushed = !(file_.openMode() & QIODevice::WriteOnly) || file_.flush();
    const QFileDevice::FileError error = file_.error();
    file_.close();
    if (!flushed) throw FileException(IoFailureCause(error), file_.fileName());
}

qint64 File::Read(void* buffer, qint64 count) {
    const qint64 n = file_.read(static_cast<char*>(buffer), count);
    if (n < 0) throw FileException(IoFailureCause(file_.error()), file_.fileName());
    return n;
}

void File::Write(const void* buffer, qint64 count) {
    if (file_.write(static_cast<const char*>(buffer), count) != count) {
        throw FileException(IoFailureCause(file_.error()), file_.fileName());
    }
}

void File::Flush() {
    if (!file_.flush()) throw FileException(IoFailureCause(file_.error()), file_.fileName());
}

void File::Seek(qint64 position) {
    if (!file_.seek(position)) throw FileException(FileException::badSeek, file_.fileName());
}

FileException::Cause File::OpenFailureCause(const QString& path, QIODevice::OpenMode mode,
                                            QFileDevice::FileError error) {
    if (path.isEmpty()) return FileException::badPath;
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) return FileException::badPath;
    if (info.isDir()) return FileException::accessDenied;
    const bool creates = (mode & QIODevice::WriteOnly) && !(mode & QIODevice::ExistingOnly);
    if (!info.exists() && !creates) return FileException::fileNotFound;
    if (info.exists() && (mode & QIODevice::NewOnly)) return FileException::accessDenied;
    if (error == QFileDevice::PermissionsError) return FileException::accessDenied;
    if (info.exists() && (mode & QIODevice::ReadOnly) && !info.isReadable()) return FileException::accessDenied;
    if (info.exists() && (mode & QIODevice::WriteOnly) && !info.isWritable()) return FileException::accessDenied;
    if (!info.exists() && !QFileInfo(info.absolutePath()).isWritable()) return FileException::accessDenied;
    if (error == QFileDevice::ResourceError) return FileException::tooManyOpenFiles;
    return FileException::generic;
}

FileException::Cause File::IoFailureCause(QFileDevice::FileError error) {
    switch (error) {
    case QFileDevice::ResourceError:
        return FileException::diskFull; // Qt reports ENOSPC so
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return FileException::hardIO;
    case QFileDevice::PermissionsError:
        return FileException::accessDenied;
    case QFileDevice::PositionError:
        return FileException::badSeek;
    default:
        return FileException::generic;
    }
}

} // namespace fw
