#include "app/settings/LanguageSetting.h"

#include "app/TException.h"
#include "framework/core/strings.h"

#include <QDir>

LanguageSetting::~LanguageSetting() {
    if (language_ != 0) FreeLanguageLibrary();
}

bool LanguageSetting::SetLanguage(LANGID language) {
    if (language == language_ && language != 0) return true;
    QString folder;
    try {
        folder = GetLanguageFolder();
    } catch (const TException&) {
        return false; // start-up reads the same key first and reports it there
    }
    // File names are matched by the number they carry, so qvres40C.qvr and qvres40c.qvr both serve 0x040C.
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("qvres*.qvr")}, QDir::Files, QDir::Name)) {
        if (LanguageOfFile(name) != language) continue;
        if (!fw::StringTable::Instance().LoadLanguageFile(dir.filePath(name))) continue;
        language_ = language;
        return true;
    }
    return false;
}
