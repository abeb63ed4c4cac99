#pragma once
// The program's command line: the shell's own parameters plus the switches that let another program open
// a label, remap its merge file, choose layers, print it with given options and end. Parsed once at
// start-up; the first label view applies it, printing reads the print switches.

#include "framework/ui/cmdline.h"

#include <QString>
#include <cstdint>
#include <vector>

class CQVDCmdLine : public fw::CommandLineInfo {
public:
    CQVDCmdLine() = default;

    void ParseParam(const QString& param, bool flag, bool last) override;

    uint32_t cFlags = 0;             // C: o 1, p 2, i 4, x 8, n 16 (kept, read by nothing)
    bool remapMergeFile = false;     // D
    int remapIndex = 0;              // D: which merge file (1-based)
    QString remapPath;               // D
    int exitMode = -1;               // E: 0 end without saving, 1 save and end
    uint32_t printOptionLetters = 0; // H: one bit per option letter, all bits for x
    bool startMinimized = false;     // M
    int printOrder = -1;             // O: r 0, c 1
    bool passwordGiven = false;      // K
    QString password;                // K
    bool print = false;              // P
    int printFirstNumber = -1;       // P
    int printSecondNumber = -1;      // P
    bool printFlagE = false;         // P
    bool printFlagP = false;         // P
    bool printFlagS = false;         // P (read by nothing)
    bool printInteractive = false;   // P: print with the print dialog
    bool printFlagF = false;         // P (read by nothing)
    int printSummaryMode = -1;       // Q: 1 gives 0, 2 gives 1
    int startRow = 0;                // S: 0-based
    int startColumn = 0;             // S: 0-based
    uint32_t useFlags = 0;           // U: d 1, s 2, r 4
    int layerMode = -1;              // L: n 0, o toggles -1 and 1
    std::vector<int> layerNumbers;   // L
    QString numberOutOfRange;        // the first number of a switch that does not fit its type, as written

private:
    void ParseRemap(QString p);
    void ParseLayers(QString p);
    void ParsePrint(QString p);
    void ParseStartCell(QString p);
};
