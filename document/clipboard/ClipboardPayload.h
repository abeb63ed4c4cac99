#pragma once
// The private clipboard type that carries copied label objects between copies of the program: the source
// label's identity and the clipboard's two labels, written with the framework archive. Read back like any
// outside file: bounded, only label classes, and a damaged payload gives nothing.

#include <QByteArray>
#include <QString>

class CQVDLabel;

class ClipboardPayload {
public:
    static const QString kMimeType;
    // Longest payload read; a larger one is refused before it is parsed.
    static constexpr qsizetype kMaxBytes = qsizetype(256) << 20;

    static QByteArray Write(const QByteArray& identity, CQVDLabel& copied, CQVDLabel& referenced);
    // False (the labels reset) when the bytes are not a whole, sound payload.
    static bool Read(const QByteArray& bytes, QByteArray& identity, CQVDLabel& copied, CQVDLabel& referenced);
};
