#pragma once
// The print module's string ids (resources/strings/printmodule.tsv) and its dialogs' control ids.

// Dialog templates.
inline constexpr unsigned kPrintDialogTemplate = 30900;
inline constexpr unsigned kPromptDialogTemplate = 30901;

// Print dialog controls (and their captions where a caption goes with the control).
inline constexpr int kIdPrinter = 30910;
inline constexpr int kIdOutputFile = 30911;
inline constexpr int kIdBrowse = 30912;
inline constexpr int kIdQuantity = 30913;
inline constexpr int kIdCopies = 30914;
inline constexpr int kIdStartRow = 30915;
inline constexpr int kIdStartColumn = 30916;
inline constexpr int kIdRowsFirst = 30917;
inline constexpr int kIdColumnsFirst = 30918;
inline constexpr int kIdOrientation = 30919;
inline constexpr int kIdMinResolution = 30920;
// The scan action combos of codes 0..7.
inline constexpr int kIdFirstAction = 30921;
// Prompt dialog controls.
inline constexpr int kIdPromptValue = 30930;
inline constexpr int kIdPromptHint = 30931;

// Texts.
inline constexpr unsigned kTextPrintCaption = 30940;    // Print
inline constexpr unsigned kTextPrinter = 30941;         // Printer:
inline constexpr unsigned kTextOutputFile = 30942;      // PDF file name:
inline constexpr unsigned kTextBrowse = 30943;          // Browse...
inline constexpr unsigned kTextQuantity = 30944;        // Number of labels:
inline constexpr unsigned kTextCopies = 30945;          // Copies of each label:
inline constexpr unsigned kTextStartRow = 30946;        // Start at row:
inline constexpr unsigned kTextStartColumn = 30947;     // Start at column:
inline constexpr unsigned kTextRowsFirst = 30948;       // Rows first
inline constexpr unsigned kTextColumnsFirst = 30949;    // Columns first
inline constexpr unsigned kTextOrientation = 30950;     // Orientation:
inline constexpr unsigned kTextOrientation0 = 30951;    // 30951..30954 the four orientations
inline constexpr unsigned kTextScanGroup = 30955;       // When the scan finds
inline constexpr unsigned kTextMinResolution = 30956;   // Narrowest readable bar (mils):
inline constexpr unsigned kTextCodeName0 = 30957;       // 30957..30964 the scan result names
inline constexpr unsigned kTextOrderGroup = 30965;      // Order
inline constexpr unsigned kTextPdfFilter = 30966;       // PDF files (*.pdf)
inline constexpr unsigned kTextMergeFileFilter = 30967; // Merge files (*.csv *.txt);;All files (*)
inline constexpr unsigned kTextPrinting = 30968;        // Printing labels...
inline constexpr unsigned kTextCancel = 30969;          // Cancel
inline constexpr unsigned kTextProgressCaption = 30970; // Print
inline constexpr unsigned kTextPromptCaption = 30971;   // Enter a Value
inline constexpr unsigned kTextQuantityHint = 30972;    // (0: a page of labels, or all the data)
inline constexpr unsigned kTextActionFallback0 = 30973; // 30973..30976 Ignore, Flag, Skip, Abort
// The program's names of the actions, when its table has them.
inline constexpr unsigned kTextAction0 = 32799;

// Messages.
inline constexpr unsigned kMsgSpelling = 30980;         // spelling errors in %1: print anyway?
inline constexpr unsigned kMsgMergeFileMissing = 30981; // merge file %1 missing: choose another?
inline constexpr unsigned kMsgNoOutputFile = 30982;     // enter the PDF file name
inline constexpr unsigned kMsgPromptInvalid = 30983;    // value does not have the format
inline constexpr unsigned kMsgPrinterFailed = 30984;    // the printer %1 cannot be used
inline constexpr unsigned kMsgNothingToPrint = 30985;   // no labels: the data is missing or empty
inline constexpr unsigned kMsgPrintProgress = 30990;    // %1 labels, %2 pages printed (standard error)
