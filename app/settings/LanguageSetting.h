#pragma once
// The interface language of the running program. Choosing a language loads its file from the language
// folder into the string table; the choice lasts for the session (the installation key is never written).
// The application object owns one.

#include "app/settings/InstallKey.h"

class LanguageSetting {
public:
    ~LanguageSetting();

    // The language whose file is in use; 0 while the built-in English texts are used.
    LANGID GetLanguage() const { return language_; }
    // Loads the file of language from the language folder. True when that language is now in use; on any
    // failure (no such file, an unreadable file, no installation key) the current language stays.
    bool SetLanguage(LANGID language);

private:
    LANGID language_ = 0;
};
