/*
 * Keeps a bounded list of absolute paths and mirrors it in the profile. Add and Remove write the
 * list back at once, while loading needs a call to ReadList, because the constructor reads
 * nothing.
 */
#include "framework/ui/docview/recent_file_list.h"

#include "framework/ui/profile.h"

#include <QFileInfo>

namespace fw {

namespace {

QString Normalized(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

} // namespace

RecentFileList::RecentFileList(Profile& profile, int size, QString section, QString entryFormat)
    : profile_(profile), size_(std::max(size, 0)), section_(std::move(section)), entryFormat_(std::move(entryFormat)) {}

void RecentFileList::Add(const QString& path) {
    const QString full = Normalized(path);
    if (full.isEmpty() || size_ == 0) return;
    paths_.removeAll(full);
    paths_.prepend(full);
    while (paths_.size() > size_)
        paths_.removeLast();
    WriteList();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    paths_.removeAt(index);
    WriteList();
}

QString RecentFileList::Path(int index) const {
    return index >= 0 && index < Count() ? paths_.at(index) : QString();
}

QString RecentFileList::DisplayName(int index, int maxLength) const {
    const QString path = Path(index);
    if (path.isEmpty()) return {};
    const QString name = QFileInfo(path).fileName();
    bool unique = true;
    for (int i = 0; i < Count(); ++i) {
        if (i != index && QFileInfo(paths_.at(i)).fileName() == name) unique = false;
    }
    if (unique) return name;
    if (path.size() <= maxLength || maxLength < 8) return path;
    // The three dots count towards maxLength. With 30, keep is 27; a name of 10 characters gives a
    // tail of 13, so 14 + 3 + 13 = 30. A name of 27 or more leaves no room for the start of the
    // path.
    const int keep = maxLength - 3;
    const int tail = std::max<int>(name.size(), keep / 2);
    if (tail >= keep) return QStringLiteral("...") + path.right(keep);
    return path.left(keep - tail) + QStringLiteral("...") + path.right(tail);
}

void RecentFileList::ReadList() {
    paths_.clear();
    for (int i = 0; i < size_; ++i) {
        const QString path = profile_.GetString(section_, entryFormat_.arg(i + 1));
        // Gaps and duplicates are skipped, so later entries move up.
        if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
    }
}

void RecentFileList::WriteList() const {
    // The section is cleared first, or entries beyond a shortened list would return at the next
    // ReadList.
    profile_.Remove(section_);
    for (int i = 0; i < Count(); ++i)
        profile_.WriteString(section_, entryFormat_.arg(i + 1), paths_.at(i));
}

} // namespace fw
