#pragma once
// String ids of printing from the label view: the print module's messages, the scan actions, the scan
// result names and the texts of the Print Summary, Scan Labels and Print Setup dialogs.

inline constexpr unsigned kIdpPrintModuleMissing = 57522;
inline constexpr unsigned kIdpPrintModuleInvalid = 57523;
inline constexpr unsigned kIdpPrintPasswordWrong = 57520;

inline constexpr unsigned kIdsActionIgnore = 32799;  // Flag, Skip and Abort follow
inline constexpr unsigned kIdsScanNameFirst = 39900; // "Clipped Objects" ... "Rich Text", in code order
inline constexpr unsigned kIdsScanTotal = 39908;
inline constexpr unsigned kIdsScanView = 39909;
inline constexpr unsigned kIdsScanLabelCount = 39910;
inline constexpr unsigned kIdsScanBegin = 39911;
inline constexpr unsigned kIdsPrintSummaryExplanation = 39912;
inline constexpr unsigned kIdsScanExplanation = 39913;
inline constexpr unsigned kIdsPrintSummaryCaption = 39914;
inline constexpr unsigned kIdsScanCaption = 39915;
inline constexpr unsigned kIdsPrintSetupCaption = 39916;
inline constexpr unsigned kIdsOrientationFirst = 39917; // 0°, 90°, 180°, 270°
inline constexpr unsigned kIdsPrinterGroup = 39921;
inline constexpr unsigned kIdsPrinterName = 39922;
inline constexpr unsigned kIdsPrinterStatus = 39923;
inline constexpr unsigned kIdsPrinterType = 39924;
inline constexpr unsigned kIdsPrinterWhere = 39925;
inline constexpr unsigned kIdsPrinterComment = 39926;
inline constexpr unsigned kIdsPaperGroup = 39927;
inline constexpr unsigned kIdsPaperSize = 39928;
inline constexpr unsigned kIdsOrientationGroup = 39929;
inline constexpr unsigned kIdsOutputFile = 39930;
inline constexpr unsigned kIdsPrinterReady = 39931;
inline constexpr unsigned kIdsPdfPrinterType = 39932;
inline constexpr unsigned kIdsCustomPaper = 39933;
