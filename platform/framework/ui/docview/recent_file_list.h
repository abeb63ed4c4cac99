#pragma once
// The recent-file list of the File menu: full paths, newest first, no duplicates, kept in the settings
// profile under "Recent File List" as File1..FileN so that it survives a restart.

#include <QString>
#include <QStringList>

namespace fw {

class Profile;

class RecentFileList {
public:
    RecentFileList(Profile& profile, int size = 4, QString section = QStringLiteral("Recent File List"),
                   QString entryFormat = QStringLiteral("File%1"));

    // Moves path to the top (comparing the absolute paths); the oldest entry falls off when the list is full.
    void Add(const QString& path);
    void Remove(int index);
    int Size() const { return size_; }
    int Count() const { return static_cast<int>(paths_.size()); }
    QString Path(int index) const; // empty beyond Count()
    // The menu text of an entry: the file name when the list has no other entry of that name, else the
    // path shortened with "..." in the middle to maxLength characters. Opening always uses Path().
    QString DisplayName(int index, int maxLength = 30) const;

    void ReadList();
    void WriteList() const;

private:
    Profile& profile_;
    int size_;
    QString section_;
    QString entryFormat_;
    QStringList paths_;
};

} // namespace fw
