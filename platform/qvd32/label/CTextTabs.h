#pragma once
// Tab stops for every text of a label: explicit stops (twips from the text box's left edge) and the
// default width that continues after the last one.

#include "framework/core/object.h"

#include <vector>

class CTextTabs : public fw::Object {
    FW_DECLARE_SERIAL(CTextTabs)
public:
    static constexpr int kDefaultTabWidth = 720;

    int GetDefTabWidth() const { return defTabWidth_; }
    // Widths of zero or less are ignored.
    void SetDefTabWidth(int tw);
    std::vector<int> GetTabs() const { return tabs_; }
    // Kept sorted ascending, without duplicates and without stops at or left of the edge.
    void SetTabs(const std::vector<int>& tabs);
    // The position a tab at pen position x (twips from the box's left edge) advances to.
    int NextTabStop(int x) const;

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const CTextTabs& a, const CTextTabs& b) {
        return a.defTabWidth_ == b.defTabWidth_ && a.tabs_ == b.tabs_;
    }

private:
    int defTabWidth_ = kDefaultTabWidth;
    std::vector<int> tabs_;
};
