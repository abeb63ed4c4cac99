#pragma once
// What the command line changes in a label before the first view shows it: the layers it switches, the
// merge file it remaps and the print settings it sets. Free of any window, so the rules are tested alone.

class CQVDCmdLine;
class CQVDLabel;
struct PrintOptions;

namespace ViewCommandLine {

// Layer mode 0 activates every layer, 1 deactivates every layer; then each listed number n (1-based,
// counting only layers other than the annotation layer) has its active state toggled. Numbers out of range
// are skipped.
void ApplyLayers(CQVDLabel& label, const CQVDCmdLine& commandLine);
// The n-th merge file path (1-based) is replaced by the command line's path; nothing when n is out of range.
void RemapMergeFiles(CQVDLabel& label, const CQVDCmdLine& commandLine);
// Start cell, printing order and the use flags.
void ApplyPrintSettings(PrintOptions& options, const CQVDCmdLine& commandLine);

} // namespace ViewCommandLine
