/*
 * Gives names to the numeric ids of the shell's texts and status panes, as compile-time constants
 * without any state; the toolbar table takes its bar titles from here.
 */
#pragma once
// String ids of the shell: start-up messages, the main frame's bars, panes and themes.

inline constexpr unsigned kIdpOleInitFailed = 100;
// MainMenuWithoutDocument uses this same number as the command of View > Toolbox, so changing it
// changes the menu command too.
inline constexpr unsigned kIdsToolbox = 102;
inline constexpr unsigned kIdsImagingInitFailed = 39111; // shared with the Office 2007 theme command
inline constexpr unsigned kIdpAutoSavedFilesExist = 57683;
inline constexpr unsigned kIdpAutoSavedFileCorrupt = 57686;
inline constexpr unsigned kIdsOnlineHelpAddress = 61222;
inline constexpr unsigned kIdsRegistryCrucial = 39990;
inline constexpr unsigned kIdsLabelDocName = 39991;
inline constexpr unsigned kIdsLabelFilter = 39992;
inline constexpr unsigned kIdsRotationFormat = 39993;
inline constexpr unsigned kIdsMenuBar = 39994;
inline constexpr unsigned kIdsStandardBar = 39995;
inline constexpr unsigned kIdsAlignmentBar = 39996;
inline constexpr unsigned kIdsFormattingBar = 39997;
inline constexpr unsigned kIdsMarkupBar = 39998;
inline constexpr unsigned kIdsMoreColors = 106;
// CColorCombo.cpp has its own constant with this value, kStrTransparent; the two must stay equal.
inline constexpr unsigned kIdsTransparent = 57353;

// Status panes.
inline constexpr int kPanePrinter = 59146;
inline constexpr int kPaneZoom = 59143;
inline constexpr int kPaneLayer = 59144;
inline constexpr int kPaneCursor = 59145;
inline constexpr int kPaneRotation = 59147;
