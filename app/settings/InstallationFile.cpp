/*
 * Loads and saves a single archived object per file, turning every exception into a result value.
 * The caller's pointer is replaced only after a complete read, and the old file only after a
 * complete write.
 */
#include "app/settings/InstallationFile.h"

#include "framework/core/archive.h"

#include <QFile>
#include <QSaveFile>

ObjectFileLoad LoadObjectFile(const QString& path, const char* className, std::unique_ptr<fw::Object>& object) {
    const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(className);
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return ObjectFileLoad::missing;
    // Tested after opening, so an absent file counts as missing even when the class is unknown.
    if (!info) return ObjectFileLoad::unknownClass;
    std::unique_ptr<fw::Object> read;
    try {
        fw::Archive ar(file, fw::Archive::load);
        read = ar.ReadOwnedObject(info);
    } catch (...) {
        // Archive and file errors, another class, damaged contents: the file cannot be used.
    }
    file.close();
    if (!read) {
        const QString bad = path + QStringLiteral(".bad");
        // QFile::rename does not overwrite, so an older ".bad" file has to go first.
        QFile::remove(bad);
        QFile::rename(path, bad);
        return ObjectFileLoad::damaged;
    }
    object = std::move(read);
    return ObjectFileLoad::loaded;
}

bool SaveObjectFile(const QString& path, const fw::Object& object) {
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        fw::Archive ar(file, fw::Archive::store);
        ar.WriteObject(&object);
        ar.Close();
        // Returning before this point discards the temporary file.
        return file.commit();
    } catch (...) {
        return false;
    }
}
