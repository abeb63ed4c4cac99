#pragma once
// "Merge File Field": the label's merge files and the fields of the selected one. Picks one field of one
// file (new files can be added to the list); in file-info mode, opened by Merge File Info, it also sets
// per file where printing starts and how often each record is used, replaces a file by another and adds
// objects for chosen fields. Cancel takes back what Replace File and Add Fields did to the label.

#include "framework/ui/dialogs/dialog.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class CDataSource;
class CQVDLabel;
class TUndoMultiOp;
class TUndoStack;

class CMergeFileFieldDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 176;
    static constexpr int IDC_ADD_FILE = 1076;
    static constexpr int IDC_FIELDS = 1145;
    static constexpr int IDC_FILES = 1152;
    static constexpr int IDC_FILE_INFO = 1200;
    static constexpr int IDC_REPLACE_FILE = 1206;
    static constexpr int IDC_ADD_FIELDS = 1207;

    struct tagMergeInfo {
        QString path;
        int startRecord = 1;
        int repeatType = 0;
        int repeatCount = 1;
        int repeatFieldIndex = -1;
    };

    explicit CMergeFileFieldDlg(QWidget* parent = nullptr);
    ~CMergeFileFieldDlg() override;

    void SetLabel(CQVDLabel* label) { label_ = label; }
    // File-info mode on the label's merge-file sources.
    void SetFileSources(CQVDLabel* label, const std::vector<CDataSource*>& sources);
    void SetUndoStack(TUndoStack* undo) { undo_ = undo; }
    // After OK in file-info mode: every source takes the settings of its file. True when one changed.
    bool ApplyFileSources(const std::vector<CDataSource*>& sources) const;
    // True when Replace File or Add Fields changed the label (kept after OK only).
    bool ChangedLabel() const { return changedLabel_; }

    // After OK: the chosen file's path ("-1" when none), the field's name and its index.
    QString GetFilePath() const;
    QString GetFieldName() const { return chosenField_; }
    int GetFieldIndex() const { return chosenFieldIndex_; }
    const std::vector<tagMergeInfo>& GetMergeInfo() const { return infos_; }

    // The CSV check of every file added or chosen as a replacement; tells the user when it fails.
    static bool ValidateMergeFile(const QString& path);
    // The part of a path after its last separator (slash or backslash).
    static QString ShortName(const QString& path);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnFileSelChange();
    void OnAddFile();
    void OnReplaceFile();
    void OnFileInfo();
    void OnAddFields();
    int SelectedPathIndex() const;
    QString Resolved(const QString& path) const;
    tagMergeInfo* InfoFor(const QString& path);
    void TakeBackLabelChanges();

    CQVDLabel* label_ = nullptr;
    TUndoStack* undo_ = nullptr;
    bool fileInfoMode_ = false;
    QStringList paths_;
    std::vector<tagMergeInfo> infos_;
    int chosenPath_ = -1;
    QString chosenField_;
    int chosenFieldIndex_ = 0;
    bool changedLabel_ = false;
    // What Replace File did (source ids and their former path) and what Add Fields added, for Cancel.
    std::vector<std::pair<std::vector<int>, QString>> replaced_;
    std::vector<std::unique_ptr<TUndoMultiOp>> addedGroups_;
};
