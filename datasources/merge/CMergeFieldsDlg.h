#pragma once
// "Merge Fields": the fields that a merge/link source joins, each with its separator, skip-if-empty rule
// and strip rules. Fields come from the label's other data objects or from a merge file (a merge-file
// source joins the label when it is added). OK writes the list into the source; Cancel leaves the label
// as it was, taking out the merge-file sources it added.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/data/CMultiSource.h"

#include <vector>

class CDataObject;
class CQVDLabel;

class CMergeFieldsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 174;
    static constexpr int IDC_STRIP_LEADING = 1022;
    static constexpr int IDC_LEAD_CHAR = 1023;
    static constexpr int IDC_STRIP_TRAILING = 1024;
    static constexpr int IDC_TRAIL_CHAR = 1025;
    static constexpr int IDC_STRIP_COUNT = 1026;
    static constexpr int IDC_NUM_LEADING = 1027;
    static constexpr int IDC_NUM_TRAILING = 1028;
    static constexpr int IDC_MATCHING_FIRST = 1029;
    static constexpr int IDC_SEPARATOR = 1066;
    static constexpr int IDC_ADD = 1076;
    static constexpr int IDC_DELETE = 1077;
    static constexpr int IDC_FIELDS = 1145;
    static constexpr int IDC_INSERT_AFTER = 1146;
    static constexpr int IDC_SOURCE = 1147;
    static constexpr int IDC_SKIP_EMPTY = 1148;

    // One list line: the engine's field record and the merge-file source "From File" made for it (0: none).
    struct tagFIELDINFO {
        CMultiSource::tagFIELDINFO field;
        int addedFileSource = 0;
    };

    explicit CMergeFieldsDlg(QWidget* parent = nullptr);

    void SetObject(CDataObject* object, CQVDLabel* label);
    // The separator of new fields when no line gives one ("\013\010"; rich texts use "\par ").
    void SetDefaultSeparator(const QString& separator) { defaultSeparator_ = separator; }
    const std::vector<tagFIELDINFO>& GetLines() const { return lines_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelChange();
    void OnAdd();
    void OnDelete();
    void Insert(int sourceId, int addedFileSource);
    // Controls to the current line's record, and a record to the controls.
    void WriteBack(int line);
    void Load(int line);
    CMultiSource* Source() const;
    void RemoveAddedFileSources(bool onlyUnused);

    CDataObject* object_ = nullptr;
    CQVDLabel* label_ = nullptr;
    QString defaultSeparator_ = QStringLiteral("\\013\\010");
    std::vector<tagFIELDINFO> lines_; // in list order
    std::vector<int> addedFileSources_;
    int current_ = -1;

    // The controls' values.
    int stripLeading_ = 0;
    QString leadChar_;
    int stripTrailing_ = 0;
    QString trailChar_;
    int matchingFirst_ = 0;
    int stripCount_ = 0;
    unsigned numLeading_ = 0;
    unsigned numTrailing_ = 0;
    int skipEmpty_ = 0;
    QString separator_;
    int insertAfter_ = 1;
};
