#pragma once
// String ids of the label view.

inline constexpr unsigned kIdsAutoSaving = 57684;      // status text while the label is auto-saved
inline constexpr unsigned kIdsPreferencesUndo = 57460; // undo description of a preferences change
inline constexpr unsigned kIdsUndoMenuFormat = 39780;  // "&Undo %s\tCtrl+Z"
inline constexpr unsigned kIdpCommandLinePrintMissing = 39781;
inline constexpr unsigned kIdsZoomCaption = 39782;
inline constexpr unsigned kIdsZoomGroup = 39783;
inline constexpr unsigned kIdsZoomPageWidth = 39784;
inline constexpr unsigned kIdsZoomWholePage = 39785;
inline constexpr unsigned kIdsZoomPercent = 39786;
