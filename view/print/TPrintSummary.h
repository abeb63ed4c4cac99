#pragma once
// The print summary report: what a scan found, written as a fixed-width text file in the temporary
// folder and opened in the viewer program of the preferences. One file per writer, deleted with it.

#include <QString>

class CQVDLabel;
class ScanLabelInfo;

class TPrintSummary {
public:
    TPrintSummary();
    virtual ~TPrintSummary();
    TPrintSummary(const TPrintSummary&) = delete;
    TPrintSummary& operator=(const TPrintSummary&) = delete;

    // Writes the whole report (replacing an earlier one); false when the file cannot be written.
    bool Write(const ScanLabelInfo* info, CQVDLabel* label);
    // Starts the viewer with the report; true when there is nothing to show or the viewer started.
    bool Show() const;

    QString GetPath() const { return path_; }
    // The viewer program; the preferences' by default.
    void SetViewer(const QString& program) { viewer_ = program; }

    // The texts of the report, for the dialogs that show the same names.
    static QString ErrorText(int code);
    static QString ObjectKindText(int kind, const CQVDLabel* label, int objectId);

private:
    QString path_;
    QString viewer_;
    CQVDLabel* label_ = nullptr;
};
