#pragma once
// The string table: every user-visible text is looked up by numeric id. Lookup order is the active
// language file, then the program's table, then the framework's own table.

#include <QString>
#include <initializer_list>
#include <optional>

namespace fw {

// A text about to be shown, with the id it came from (0 = a literal text) so tests can assert on ids.
struct Msg {
    unsigned id = 0;
    QString text;
};

std::optional<QString> LoadString(unsigned id); // nullopt when no table has the id
QString Str(unsigned id);                       // empty when missing
Msg StrMsg(unsigned id);                        // {id, Str(id)}

// %1..%9 substitution of the string with that id (or of a given pattern).
QString FormatMessage(unsigned id, std::initializer_list<QString> inserts);
QString FormatMessageText(const QString& pattern, std::initializer_list<QString> inserts);

class StringTable {
public:
    static StringTable& Instance();
    // Loads a language file (first line "QVRES 1", then "id<TAB>text" lines with \n \t \\ escapes).
    // Returns false and keeps the current language when the file cannot be read or is not one.
    bool LoadLanguageFile(const QString& path);
    void UnloadLanguageFile();
    std::optional<QString> Find(unsigned id) const;

private:
    StringTable();
    struct Impl;
    Impl* impl_;
};

} // namespace fw
