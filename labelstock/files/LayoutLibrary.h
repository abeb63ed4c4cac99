#pragma once
// The layout library of an installation: its brand files (every .lbl file but USER.LBL) with their titles.

#include <QString>

#include <vector>

namespace labelstock {

inline const QString kUserBrandTitle = QStringLiteral("*User Defined Labels");

struct BrandFile {
    QString title;
    QString path;
};

// In the order the file system gives; files that do not open as library files are left out.
std::vector<BrandFile> ListBrandFiles(const QString& installFolder);

} // namespace labelstock
