/*
 * Keeps tab stops sorted and free of duplicates, finds the stop after a pen position, and stores
 * or loads the stops and the default width through an archive.
 */
#include "qvd32/label/CTextTabs.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

#include <algorithm>

FW_IMPLEMENT_SERIAL(CTextTabs, fw::Object, LabelStream::kSchema)

void CTextTabs::SetDefTabWidth(int tw) {
    if (tw > 0) defTabWidth_ = tw;
}

void CTextTabs::SetTabs(const std::vector<int>& tabs) {
    std::vector<int> sorted;
    sorted.reserve(tabs.size());
    for (int t : tabs)
        if (t > 0) sorted.push_back(t);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    tabs_ = std::move(sorted);
}

int CTextTabs::NextTabStop(int x) const {
    // upper_bound finds a stop strictly beyond x, so a pen standing on a stop moves on.
    const auto next = std::upper_bound(tabs_.begin(), tabs_.end(), x);
    if (next != tabs_.end()) return *next;
    const qint64 w = defTabWidth_;
    const qint64 from = std::max<qint64>(x, 0);
    // Past the last stop, x 1500 with width 720 gives 2 + 1 = 3 widths, so 2160. SetDefTabWidth
    // keeps the width above zero, which the division relies on.
    return int((from / w + 1) * w);
}

void CTextTabs::Serialize(fw::Archive& ar) {
    using namespace LabelStream;
    if (ar.IsStoring()) {
        ar << qint32(defTabWidth_);
        WriteCount(ar, tabs_.size());
        for (int t : tabs_)
            ar << qint32(t);
        return;
    }
    qint32 def = 0;
    ar >> def;
    const quint32 n = ReadCount(ar, 4);
    std::vector<int> tabs;
    tabs.reserve(std::min<quint32>(n, 1024));
    for (quint32 i = 0; i < n; ++i) {
        qint32 t = 0;
        ar >> t;
        tabs.push_back(t);
    }
    // Going through the setters applies their rules to values read from an archive as well.
    CTextTabs read;
    read.SetDefTabWidth(def);
    read.SetTabs(tabs);
    *this = read;
}
