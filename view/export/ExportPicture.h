#pragma once
// Export of selected objects to a picture file: PNG, JPEG and BMP drawn on white at screen resolution, or SVG
// as vectors. The format follows the file name's extension; a name without a known one gets ".png".

#include <QString>

#include <vector>

class CLabelObj;
class CQVDLabel;
class QWidget;

namespace exportpicture {

enum class Format { png, jpeg, bmp, svg };

// The format a path names, and the path to write (".png" appended when its extension names no format).
Format FormatForPath(QString& path);

// Writes the objects to path in format, replacing a file only once it is complete; false on any failure.
bool WritePicture(const QString& path, Format format, const std::vector<CLabelObj*>& objects, CQVDLabel& label);

} // namespace exportpicture

// Asks for a file name and saves the objects there: 1 when saved, 2 when cancelled or when the save failed
// (then "Error saving file." was shown).
int SaveExportedPicture(QWidget* owner, const std::vector<CLabelObj*>& objects, CQVDLabel& label);
