/*
 * Tries the header of each .lbl candidate in the installation folder through TLayoutFile and
 * collects the title and path of those that open.
 */
#include "labelstock/files/LayoutLibrary.h"

#include "labelstock/files/TLayoutFile.h"

#include <QDir>

namespace labelstock {

std::vector<BrandFile> ListBrandFiles(const QString& installFolder) {
    std::vector<BrandFile> brands;
    const QDir folder(installFolder);
    const QStringList names = folder.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
        if (!name.endsWith(QStringLiteral(".lbl"), Qt::CaseInsensitive)) continue;
        if (name.compare(QStringLiteral("USER.LBL"), Qt::CaseInsensitive) == 0) continue;
        TLayoutFile file;
        file.Open(folder.filePath(name));
        // Open returns nothing, so an emptied path is how a failure shows.
        if (file.GetPath().isEmpty()) continue;
        brands.push_back({file.GetBrandName(), file.GetPath()});
    }
    return brands;
}

} // namespace labelstock
