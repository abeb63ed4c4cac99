#pragma once
// Texts of the alignment and spacing commands and their dialogs (strings/arrange.tsv).

inline constexpr unsigned kIdsSpaceObjectsCaption = 90900;
inline constexpr unsigned kIdsHorizontalSpacing = 90901;
inline constexpr unsigned kIdsVerticalSpacing = 90902;
