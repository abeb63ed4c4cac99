#pragma once
// Texts of the Edit Tab Stops dialog (strings/arrange.tsv).

inline constexpr unsigned kIdsTabStopsCaption = 90910;
inline constexpr unsigned kIdsTabStopPosition = 90911;
inline constexpr unsigned kIdsTabStopDefault = 90912;
inline constexpr unsigned kIdsTabStopInches = 90913;
inline constexpr unsigned kIdsTabStopSet = 90914;
inline constexpr unsigned kIdsTabStopClear = 90915;
inline constexpr unsigned kIdsTabStopClearAll = 90916;
