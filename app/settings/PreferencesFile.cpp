#include "app/settings/PreferencesFile.h"

#include "app/settings/TPreferences.h"
#include "framework/core/archive.h"

#include <QFile>
#include <QSaveFile>

#include <string>
#include <unordered_set>

namespace {

// The preferences file holds one object, of this class only.
fw::ArchiveLimits PreferencesLimits() {
    static const std::unordered_set<std::string> classes{"TPreferences"};
    fw::ArchiveLimits limits;
    limits.allowedClasses = &classes;
    limits.maxDepth = 1;
    return limits;
}

void SetAsideDamaged(const QString& path) {
    const QString bad = path + QStringLiteral(".bad");
    QFile::remove(bad);
    // When the folder refuses the rename the file stays; the next save replaces it.
    QFile::rename(path, bad);
}

} // namespace

PreferencesLoad LoadPreferencesFile(const QString& path, TPreferences& preferences) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return PreferencesLoad::missing;
    std::unique_ptr<TPreferences> read;
    try {
        fw::Archive ar(file, fw::Archive::load, nullptr, PreferencesLimits());
        read = ReadPreferences(ar);
    } catch (...) {
        // Archive and file errors, a foreign or damaged file, an exception of the record itself: all mean
        // the file cannot be used.
    }
    file.close();
    if (!read) {
        SetAsideDamaged(path);
        return PreferencesLoad::damaged;
    }
    preferences = *read;
    return PreferencesLoad::loaded;
}

bool SavePreferencesFile(const QString& path, const TPreferences& preferences) {
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return false;
        fw::Archive ar(file, fw::Archive::store);
        ar.WriteObject(&preferences);
        ar.Close();
        return file.commit();
    } catch (...) {
        return false; // the program ends regardless; a failed write leaves the old file in place
    }
}
