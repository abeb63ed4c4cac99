#pragma once
// The installation key: the program finds every file through the installation folder named in the
// registry, and the same key names the interface language. Language files are langres/qvres<hex>.qvr in
// that folder. Registry failures raise TException: code 2 for the folder, code 1 for the language.

#include "framework/core/registry.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

using LANGID = uint16_t;

// HKEY_LOCAL_MACHINE\SOFTWARE\<string 46>\<string 47>\7.1.0.7, opened a level at a time; nullopt as soon as
// one level is missing.
std::optional<fw::reg::Key> OpenInstallKey();

// The installation folder ("InstallRoot"). Code 2 when the key or the value cannot be read.
QString GetInstallRoot();
// The interface language: the first two bytes of "Language", little-endian. Code 1 when the key or the
// value cannot be read, or the value is shorter than two bytes.
LANGID GetInterfaceLanguage();
// <installation folder>/langres/ (with the separator at the end). Code 2 like GetInstallRoot.
QString GetLanguageFolder();
// Appends the language of every language file found (sorted by file name) and returns the count held.
// Code 3 when there is none.
int GetAvailableLanguages(std::vector<LANGID>& languages);
// The language of a language file from its name: the hex number after "qvres" in the title (0 when none).
LANGID LanguageOfFile(const QString& fileName);
// Stops using the loaded language file; the built-in English texts apply again.
void FreeLanguageLibrary();
