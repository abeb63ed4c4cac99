/*
 * Names the numbers under which fw::Str and fw::AfxMessageBox find the texts of the server
 * dialogs. The values are keys into the string resources, so a number changed here must change
 * there too. They are grouped by the dialog or message that uses them, not strictly by value.
 */
#pragma once
// String ids of the server dialogs (resources/strings/server.tsv).

inline constexpr unsigned kIdsTemplateNameColumn = 362;
inline constexpr unsigned kIdsSelectTemplateFirst = 366;
inline constexpr unsigned kIdsSelectTemplateToRevise = 367;
inline constexpr unsigned kIdsLabelNameColumn = 368;
inline constexpr unsigned kIdsTableNameColumn = 369;
// This id and the next four, except the caption between them, are the refusals that OnOK of the
// upload and revise dialogs shows.
inline constexpr unsigned kIdsEnterTemplateName = 370;
inline constexpr unsigned kIdsReviseTemplateCaption = 372;
inline constexpr unsigned kIdsEnterTemplateDescription = 373;
inline constexpr unsigned kIdsEnterChangeOrderDescription = 396;
inline constexpr unsigned kIdsTemplateNameTooLong = 39117;
inline constexpr unsigned kIdsTemplateDescriptionTooLong = 57722;

inline constexpr unsigned kIdsDownloadTemplateCaption = 90600;
inline constexpr unsigned kIdsSelectAService = 90601;
inline constexpr unsigned kIdsSelectABin = 90602;
inline constexpr unsigned kIdsSearchByName = 90603;
inline constexpr unsigned kIdsSearchButton = 90604;
inline constexpr unsigned kIdsSelectATemplate = 90605;
inline constexpr unsigned kIdsCheckOutBox = 90606;
// 90610 to 90617 are the texts of CUploadTemplateDlg::CreateControls; the revise dialog replaces
// this first one by kIdsReviseTemplateCaption.
inline constexpr unsigned kIdsUploadTemplateCaption = 90610;
inline constexpr unsigned kIdsServiceRequired = 90611;
inline constexpr unsigned kIdsTemplateNameRequired = 90612;
inline constexpr unsigned kIdsTemplateDescriptionRequired = 90613;
inline constexpr unsigned kIdsAsnEmail = 90614;
// Shown until the server's own field names replace this caption and the next.
inline constexpr unsigned kIdsEcoNumberCaption = 90615;
inline constexpr unsigned kIdsEcoDescriptionCaption = 90616;
inline constexpr unsigned kIdsRequiredFieldsNote = 90617;
inline constexpr unsigned kIdsAffectedLabelsCaption = 90620;
inline constexpr unsigned kIdsAffectedLabelsText = 90621;
// Equal to CServerConnectionDlg::IDD, but used as a string id; the two need not stay the same.
inline constexpr unsigned kIdsConnectionSettingsCaption = 90630;
inline constexpr unsigned kIdsConnectionFailureCaption = 90631;
inline constexpr unsigned kIdsConnectionServer = 90632;
inline constexpr unsigned kIdsConnectionUser = 90633;
inline constexpr unsigned kIdsConnectionPassword = 90634;
inline constexpr unsigned kIdsConnectionGroupType = 90635;
inline constexpr unsigned kIdsConnectionService = 90636;
inline constexpr unsigned kIdsNoServerConnection = 90650;
