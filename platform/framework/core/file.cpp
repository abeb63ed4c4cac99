/*
 * Wraps one QFile so that callers see failures as causes instead of Qt codes. Opening closes any
 * file still held, tries the new path and, if that fails, lets OpenFailureCause inspect the path
 * afterwards; the constructor throws the result, while Open returns false. Reading, writing,
 * flushing and closing translate Qt's last error through IoFailureCause. That error lives in the
 * shared QFile, so it has to be read before a later call replaces it.
 */
#include "framework/core/file.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

File::File(const QString& path, QIODevice::OpenMode mode) {
    FileException error(FileException::none);
    if (!Open(path, mode, &error)) throw error;
}

bool File::Open(const QString& path, QIODevice::OpenMode mode, FileException* error) {
    if (file_.isOpen()) file_.close();
    file_.setFileName(path);
    // An empty path is not handed to Qt; OpenFailureCause reports it as badPath.
    if (!path.isEmpty() && file_.open(mode)) return true;
    if (error) {
        error->cause = OpenFailureCause(path, mode, file_.error());
        error->path = path;
    }
    return false;
}

void File::Close() {
    if (!file_.isOpen()) return;
    // Only a file open for writing has buffered data that can still fail to reach the disk. The
    // error is copied before close() can reset it, and the throw comes after close(), so a failed
    // flush does not leave the file open.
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
    // The system's own answers: QFileInfo takes a symbolic-link loop for a missing file, and checks
    // permissions for the real user where opening uses the effective one.
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    const bool present = ::stat(name.constData(), &status) == 0;
    // errno is tested directly after stat(), before another call can overwrite it.
    if (!present && errno == ELOOP) return FileException::tooManyLinks;
    const auto denied = [&name](int access) {
        return ::faccessat(AT_FDCWD, name.constData(), access, AT_EACCESS) != 0 && errno == EACCES;
    };
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) return FileException::badPath;
    if (present && S_ISDIR(status.st_mode)) return FileException::isDirectory;
    // A missing file is an error of its own unless the mode would create it: ReadOnly ends in
    // fileNotFound, while plain WriteOnly goes on to the check of the folder's permissions.
    const bool creates = (mode & QIODevice::WriteOnly) && !(mode & QIODevice::ExistingOnly);
    if (!present && !creates) return FileException::fileNotFound;
    if (present && (mode & QIODevice::NewOnly)) return FileException::accessDenied;
    if (error == QFileDevice::PermissionsError) return FileException::accessDenied;
    if (present && (mode & QIODevice::ReadOnly) && denied(R_OK)) return FileException::accessDenied;
    if (present && (mode & QIODevice::WriteOnly) && denied(W_OK)) return FileException::accessDenied;
    if (!present && !QFileInfo(info.absolutePath()).isWritable()) return FileException::accessDenied;
    // While opening, this code stands for too many open files; IoFailureCause reads the same code
    // as a full disk, so the two functions are not interchangeable.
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
