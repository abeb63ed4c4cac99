/*
 * Gives the numbers under which the guide and grid dialogs look up their texts, so each must stay
 * equal to its entry in the string table.
 */
#pragma once
// Texts of the guide and grid dialogs and messages (strings/guides.tsv).

inline constexpr unsigned kIdpGridValuesPositive = 57682;
inline constexpr unsigned kIdsGridSettingsCaption = 91000;
// CGridSettingsDlg adds 0 to 2 to this, so 91002 and 91003 are taken as well and the three texts
// must stay in this order.
inline constexpr unsigned kIdsGridStyleFirst = 91001; // Lined, Point, Cross Hairs
inline constexpr unsigned kIdsGridStyleGroup = 91004;
inline constexpr unsigned kIdsGridResolutionGroup = 91005;
inline constexpr unsigned kIdsGridFrequencyGroup = 91006;
inline constexpr unsigned kIdsGuidesHorizontal = 91007;
inline constexpr unsigned kIdsGuidesVertical = 91008;
inline constexpr unsigned kIdsGridColour = 91009;
inline constexpr unsigned kIdsGridMoreColours = 91017;
inline constexpr unsigned kIdsPlaceGuidesCaption = 91010;
inline constexpr unsigned kIdsPlaceGuidesClearFirst = 91011;
inline constexpr unsigned kIdsPlaceGuidesHorizontalGroup = 91012;
inline constexpr unsigned kIdsPlaceGuidesVerticalGroup = 91013;
// Shared, like the separation text, by CPlaceGuidesDlg and CStepGuideDlg; a new wording shows in
// both.
inline constexpr unsigned kIdsGuidesNumberToPlace = 91014;
inline constexpr unsigned kIdsGuidesSeparation = 91015;
inline constexpr unsigned kIdsGuidesStart = 91016;
inline constexpr unsigned kIdsStepGuideCaption = 91020;
inline constexpr unsigned kIdsStepGuideInches = 91021;
inline constexpr unsigned kIdpGuidesCapped = 91030;
inline constexpr unsigned kIdpGridFrequencyRange = 91031;
