/*
 * Holds numbers that also act as keys outside the string table, so changing one can change
 * behaviour as well as a caption.
 */
#pragma once
// String ids of the toolbox, its trees and the drops onto the label view.

inline constexpr unsigned kIdsToolboxAddComponent = 107;
inline constexpr unsigned kIdsToolboxCreateText = 111;
inline constexpr unsigned kIdsToolboxCreateBarcode = 112;
inline constexpr unsigned kIdsToolboxCreatePicture = 113;
// The six group captions, 314 to 318 and 342, have the same values as TToolbox::GroupId. A number
// changed here must be changed there as well.
inline constexpr unsigned kIdsToolboxDefaultObjects = 314;
inline constexpr unsigned kIdsToolboxDataSources = 315;
inline constexpr unsigned kIdsToolboxCustomObjects = 316;
inline constexpr unsigned kIdsToolboxStandardBarCodes = 317;
inline constexpr unsigned kIdsToolboxRfid = 318;
inline constexpr unsigned kIdsToolboxRename = 334;
inline constexpr unsigned kIdsToolboxDelete = 335;
inline constexpr unsigned kIdsToolboxObjectBrowser = 342;
inline constexpr unsigned kIdsBrowserAllObjects = 343;
inline constexpr unsigned kIdsBrowserBarCodes = 344;
inline constexpr unsigned kIdsBrowserText = 57511;
inline constexpr unsigned kIdsBrowserRichText = 57470;
inline constexpr unsigned kIdsBrowserImages = 359;
inline constexpr unsigned kIdsBrowserDataSources = 395;
inline constexpr unsigned kIdpReplaceComponent = 39108;
inline constexpr unsigned kIdpDataSourceExists = 90439;
inline constexpr unsigned kIdpDeleteComponent = 91900;
inline constexpr unsigned kIdpComponentsFileDamaged = 91901;
inline constexpr unsigned kIdpRemoveConnection = 91902;
inline constexpr unsigned kIdpDragDataDamaged = 91903;
inline constexpr unsigned kIdsDropping = 91904;
inline constexpr unsigned kIdsCreatingUndoInfo = 91905;
// The data-source tree passes this id and the next to TrackToolboxPopup both as caption and as
// answer, then compares the result with them. They must therefore differ from each other and from
// 0, which stands for no choice.
inline constexpr unsigned kIdsToolboxAddConnection = 91906;
inline constexpr unsigned kIdsToolboxRemoveConnection = 91907;
inline constexpr unsigned kIdsAddLabelFields = 57694;
inline constexpr unsigned kIdsAddBarCodeStep = 57440;
inline constexpr unsigned kIdsToolboxPasteStep = 57448; // "Paste " with its trailing blank
