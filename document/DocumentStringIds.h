#pragma once
// String ids of label documents: opening, saving and the description and password dialogs.

inline constexpr unsigned kIdpUnexpectedFileFormat = 38;
inline constexpr unsigned kIdpPasswordIncorrect = 57520;
inline constexpr unsigned kIdpPasswordDenied = 57521;
inline constexpr unsigned kIdsSavingLabel = 57685;
inline constexpr unsigned kIdpLaterVersion = 57714;
inline constexpr unsigned kIdsNewWizardCaption = 39089;

inline constexpr unsigned kIdpInsufficientAccess = 39960;
inline constexpr unsigned kIdsLabelDescriptionCaption = 39961;
inline constexpr unsigned kIdsDescriptionGroup = 39962;
inline constexpr unsigned kIdsAuthorGroup = 39963;
inline constexpr unsigned kIdsPasswordsGroup = 39964;
inline constexpr unsigned kIdsEditPasswordLabel = 39965;
inline constexpr unsigned kIdsPrintPasswordLabel = 39966;
inline constexpr unsigned kIdsEnterPasswordCaption = 39967;
inline constexpr unsigned kIdsPasswordLabel = 39968;
inline constexpr unsigned kIdsPasswordKept = 39969;

// A document whose parts after the label were damaged, and the names of those parts.
inline constexpr unsigned kIdpDocumentPartsDamaged = 39950;
inline constexpr unsigned kIdsDamagedPartSettings = 39951;
inline constexpr unsigned kIdsDamagedPartGuides = 39952;
inline constexpr unsigned kIdsDamagedPartGrid = 39953;
inline constexpr unsigned kIdsDamagedPartPrototypes = 39954;
