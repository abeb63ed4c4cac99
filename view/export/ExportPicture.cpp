/*
 * Asks for a file name, derives the picture format from its extension and writes the rendered
 * objects. SaveExportedPicture runs the whole path and reports failure to the user; WritePicture
 * only returns false. Data goes through QSaveFile, so an existing file is replaced at commit and
 * left as it was when rendering or writing fails.
 */
#include "view/export/ExportPicture.h"

#include "document/clipboard/TClipboard.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "framework/ui/docview/file_prompt.h"

#include <QCursor>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

namespace {

constexpr unsigned kIdsErrorSavingFile = 91892;
constexpr unsigned kIdsPngFilter = 91893; // then JPEG, BMP, SVG
constexpr int kJpegQuality = 90;

// SVG never gets here, since WritePicture handles it before an image writer is made.
const char* ImageWriterFormat(exportpicture::Format format) {
    switch (format) {
    case exportpicture::Format::jpeg:
        return "jpeg";
    case exportpicture::Format::bmp:
        return "bmp";
    default:
        return "png";
    }
}

} // namespace

namespace exportpicture {

Format FormatForPath(QString& path) {
    // Only the part after the last dot counts, in either case: "PHOTO.JPG" is kept, while
    // "label.v2" becomes "label.v2.png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return Format::jpeg;
    if (suffix == QLatin1String("bmp")) return Format::bmp;
    if (suffix == QLatin1String("svg")) return Format::svg;
    if (suffix != QLatin1String("png")) path += QStringLiteral(".png");
    return Format::png;
}

bool WritePicture(const QString& path, Format format, const std::vector<CLabelObj*>& objects, CQVDLabel& label) {
    if (objects.empty()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (format == Format::svg) {
        const QByteArray svg = TClipboard::RenderSvg(objects, label);
        // A short write counts as a failure, so a truncated drawing is not committed.
        if (svg.isEmpty() || file.write(svg) != svg.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }
    QImage image = TClipboard::RenderBitmap(objects, label);
    if (image.isNull()) {
        file.cancelWriting();
        return false;
    }
    // JPEG and BMP hold no transparency: the white ground stays.
    if (format != Format::png) image = image.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(&file, ImageWriterFormat(format));
    if (format == Format::jpeg) writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace exportpicture

int SaveExportedPicture(QWidget* owner, const std::vector<CLabelObj*>& objects, CQVDLabel& label) {
    QStringList filters;
    // Relies on the four filter strings having consecutive ids; the joined list uses Qt's ";;"
    // separator.
    for (unsigned id = kIdsPngFilter; id < kIdsPngFilter + 4; ++id)
        filters << fw::Str(id);
    QString path = fw::PromptFileName(owner, {false, {}, filters.join(QStringLiteral(";;"))});
    if (path.isEmpty()) return 2;
    // Has to run before the write because it may append an extension to path.
    const exportpicture::Format format = exportpicture::FormatForPath(path);
    bool saved = false;
    {
        // The inner block ends the wait cursor before a message box can appear.
        fw::WaitCursor wait;
        saved = exportpicture::WritePicture(path, format, objects, label);
    }
    if (!saved) {
        fw::AfxMessageBox(kIdsErrorSavingFile, fw::MB_OK);
        return 2;
    }
    return 1;
}
