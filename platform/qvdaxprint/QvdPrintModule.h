#pragma once
// The print module's entry points as the program finds them by name in the module file, which it loads by
// absolute path from the installation folder for each print and unloads afterwards. Both use C linkage.
//
// SetSpellChecker(checker): the program's spell checker (not owned, may be null); called first on every
// print, before QVD_Print.
// QVD_Print(label, options, interactive): prints the label; interactive is 1 for the menu command (the
// module's print dialog shows) and 0 for a print without a person (the label's stored printer, no dialog).
// Returns nonzero when printing took place. On return the module has updated the label's printer (settings
// blob and names), options->orientation, options->actions and options->minReadableResolution, and, when it
// scanned, stored the scan result at *options->scanResult (the caller owns it).

class CQVDLabel;
class IProofreader;
struct PrintOptions;

extern "C" {
using QvdPrintFunction = int (*)(CQVDLabel* label, PrintOptions* options, int interactive);
using SetSpellCheckerFunction = void (*)(IProofreader* checker);
}

inline constexpr char kQvdPrintExport[] = "QVD_Print";
inline constexpr char kSetSpellCheckerExport[] = "SetSpellChecker";
// The module's file in the installation folder.
inline constexpr char kPrintModuleFileName[] = "qvdAXPrint.so";
