#pragma once
// String ids of the view's edit commands.

inline constexpr unsigned kIdsDuplicateCaption = 39800;
inline constexpr unsigned kIdsDuplicateRows = 39801;
inline constexpr unsigned kIdsDuplicateColumns = 39802;
inline constexpr unsigned kIdsDuplicateRowSpacing = 39803;
inline constexpr unsigned kIdsDuplicateColumnSpacing = 39804;
inline constexpr unsigned kIdsDuplicateRotation = 39805;
inline constexpr unsigned kIdsDuplicateInches = 39806;
inline constexpr unsigned kIdpDuplicateTooMany = 39807; // %1: the most copies of each object
inline constexpr unsigned kIdsDuplicationStep = 57452;
