#pragma once
// The lexicon the installation ships (it names the system's en_US Hunspell dictionary and the program's
// word list).

#include <QString>

#include <ostream>

inline QString InstalledLexicon() {
    return QStringLiteral(QUORVI_TEST_DATA_DIR "/../../../resources/install/SpellUS.lex");
}

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
