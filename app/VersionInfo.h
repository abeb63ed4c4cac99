#pragma once
// Version texts of the program's files for the About box. Linux files carry no version resource: the
// program and the label engine are built together and carry the version fixed at build time
// (app/AppVersion.h), so a file "has" that version when it is the running program's own file.

#include <QString>

// Sets text to "major.minor.build.revision" and returns true when path is the running program's file;
// false with text unchanged for any other file (it has no version we can read).
bool GetFileVersionString(const QString& path, QString& text);

// The version of the program and of the engine built into it. The installation folder is read first: when
// it cannot be read, its error is reported and false is returned.
bool GetProgramVersion(QString& text);
bool GetEngineVersion(QString& text);
