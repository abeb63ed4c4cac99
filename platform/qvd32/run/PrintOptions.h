#pragma once
// What a print or a scan is asked to do: printer names, how many labels from which cell, the order cells
// fill, the design pages, and what happens to a label in which the scan finds a problem. Copying copies
// every field (the scan-result address is copied as an address).

#include <QString>

#include <array>
#include <memory>

class ScanLabelInfo;

// Scan result codes: what the scan found in a label.
enum ScanCode : int {
    kScanClipped = 0,           // an object reaches beyond its label or the printable area
    kScanInvalidPicture = 1,    // a picture that cannot be read
    kScanInvalidBarCode = 2,    // bar-code data the symbology rejects
    kScanUnreadableBarCode = 3, // bars too narrow, or too far off their width on whole printer dots
    kScanEmptyObject = 4,       // a text, bar code or picture with nothing to print
    kScanBlankLabel = 5,        // a label on which nothing prints
    kScanInvalidFormula = 6,    // a formula that failed for this label
    kScanRichText = 7,          // rich text that does not parse or does not fit
};
inline constexpr int kScanCodeCount = 8;

// What a print does with a label in which the scan found a problem of a code.
enum ScanAction : int {
    kActionIgnore = 0, // print, do not report
    kActionFlag = 1,   // print and report
    kActionSkip = 2,   // leave the label empty (its data is used up) and report
    kActionAbort = 3,  // leave the label empty, stop after the current page, report
};

struct PrintOptions {
    QString printerDevice;  // second of the label's printer names
    QString printerDriver;  // first
    QString printerDisplay; // third; the printer text of the status bar in the label's defaults
    int copies = -1;        // copies of each label instance in the following cells (-1: 1)
    int quantity = -1;      // label instances (-1: one printed page of cells, or until the data ends)
    int flagP = 0;          // print without the dialog to the label's printer (print module)
    int startRow = 0;       // first cell used on the first printed page
    int startColumn = 0;
    int rowsFirst = 1; // 1 fill rows first, 0 columns first
    int useFlagD = 0;
    int useFlagS = 0;
    int flagE = 0;     // run until the merge-file, database or batch data is used up
    int scanStart = 0; // index of the first label instance a scan looks at
    int useFlagR = 0;
    int orientation = 0;                                             // 0 portrait, 1 landscape (90°), 2 180°, 3 270°
    int optionMask = 0;                                              // option bits for the print module; -1 all
    std::array<int, kScanCodeCount> actions{1, 1, 1, 1, 1, 1, 1, 1}; // ScanAction per ScanCode
    double minReadableResolution = 10;                               // narrowest readable bar, mils
    std::unique_ptr<ScanLabelInfo>* scanResult = nullptr; // where a scan result is stored (the caller owns it)
    int firstPage = 0;                                    // design pages to print
    int lastPage = 0;
    QString reserved156;
    int reserved164 = 0;

    int EffectiveCopies() const { return copies < 1 ? 1 : copies; }
    // The action for a code; codes outside 0..7 and unknown actions flag.
    int ActionFor(int code) const {
        if (code < 0 || code >= kScanCodeCount) return kActionFlag;
        const int a = actions[size_t(code)];
        return a >= kActionIgnore && a <= kActionAbort ? a : kActionFlag;
    }
};
