/*
 * Numbers the dialog's strings: the kIdp values go to message boxes, the kIds values to fw::Str
 * for captions and tool tips.
 */
#pragma once
// Texts of the Layers dialog and its messages (strings/layers.tsv).

inline constexpr unsigned kIdpCannotDeactivateMaster = 392;
inline constexpr unsigned kIdpLayerNameExists = 39115;
inline constexpr unsigned kIdpRemoveLayerQuestion = 61449;
// The kIds values run from 91700 to 91712 without a gap; the page strip's caption uses 91720, so
// additions must stay clear of it.
inline constexpr unsigned kIdsLayersCaption = 91700;
inline constexpr unsigned kIdsLayersActiveGroup = 91701;
inline constexpr unsigned kIdsLayersCurrentGroup = 91702;
inline constexpr unsigned kIdsLayersColumn = 91703;
inline constexpr unsigned kIdsLayersSetCurrent = 91704;
inline constexpr unsigned kIdsLayersNewLayer = 91705;
inline constexpr unsigned kIdsLayersRemove = 91706;
inline constexpr unsigned kIdsLayersEnableAll = 91707;
inline constexpr unsigned kIdsLayersToggleAll = 91708;
inline constexpr unsigned kIdsLayersDisableAll = 91709;
inline constexpr unsigned kIdsLayersGetDestination = 91710;
inline constexpr unsigned kIdsLayersMoveUp = 91711;
inline constexpr unsigned kIdsLayersMoveDown = 91712;
