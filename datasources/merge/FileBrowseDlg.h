#pragma once
// "File Info": browses the records of one merge file (its lines, numbered from 1, the field names line
// included), picks the record at which printing starts and how often each record is used: a fixed
// number of times, or the number held by one field of each record. The start record that goes in and
// out is counted from 0 (record number - 1).

#include "framework/ui/dialogs/dialog.h"

#include <QStringList>

#include <memory>

class CQVDLabel;
class MergeRecordModel;
class QListView;

class FileBrowseDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1567;
    static constexpr int IDC_VALUES = 1001;
    static constexpr int IDC_BACKWARDS = 1002;
    static constexpr int IDC_RECORD = 1003;
    static constexpr int IDC_FORWARDS = 1004;
    static constexpr int IDC_REPEAT_COUNT = 1066;
    static constexpr int IDC_FIELDS_LABEL = 1419;
    static constexpr int IDC_USE_VALUE = 1514;
    static constexpr int IDC_USE_FIELD = 1517;
    static constexpr int IDC_VALUE_LABEL = 1518;
    static constexpr int IDC_FIELDS = 1519;
    // The start record given back for a file without records: its first record after the field names.
    static constexpr int kEmptyFileStartRecord = 1;

    explicit FileBrowseDlg(QWidget* parent = nullptr);
    ~FileBrowseDlg() override;

    // Before DoModal. Repeat type 0 picks "Use Value", 1 "Use Field"; other values leave the mode.
    void Setup(CQVDLabel* label, const QString& path, int startRecord, int repeatType, unsigned repeatCount,
               int repeatFieldIndex);

    int GetStartRecord() const { return startRecord_; }
    int GetRepeatType() const { return repeatMode_ == 1 ? 1 : 0; }
    unsigned GetRepeatCount() const { return repeatCount_; }
    int GetRepeatFieldIndex() const { return repeatFieldIndex_; }
    int GetRecordCount() const { return lines_ ? int(lines_->size()) : 0; }
    int GetCurrentRecord() const { return current_; }
    // The values of the record shown, as both lists show them.
    QStringList GetShownValues() const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowRecord();
    void ShowRepeatControls();
    void Step(int by);
    void OnRecordTyped();
    void WriteRecordNumber();
    int SelectedField() const;
    void SelectField(int index);

    QString path_;
    std::shared_ptr<const QStringList> lines_;
    int current_ = 1;
    int startRecord_ = 0;
    int repeatMode_ = 0;
    unsigned repeatCount_ = 0;
    int repeatFieldIndex_ = -1;
    MergeRecordModel* model_ = nullptr;
    QListView* fields_ = nullptr;
    bool writingRecord_ = false; // the dialog writes the record number: not the user's typing
};
