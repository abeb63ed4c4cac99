#pragma once
// "Merge/Link Data Source": joins the data of several fields into one text. The available fields are the
// label's other data objects or the fields of a merge file (each gets a merge-file source in the label at
// once); the linked fields keep their order, each with the separator that follows it and whether that
// separator is skipped when the field is empty. The preview shows the joined text.

#include "qvd32/data/CMultiSource.h"
#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

#include <memory>
#include <vector>

class CQVDLabel;

class TWizMergeLinkPg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10014;
    static constexpr int IDC_LABEL_FIELDS = 1417;
    static constexpr int IDC_FILE_FIELDS = 1418;
    static constexpr int IDC_ADD = 1076;
    static constexpr int IDC_ADD_ALL = 1424;
    static constexpr int IDC_REMOVE = 1100;
    static constexpr int IDC_REMOVE_ALL = 1101;
    static constexpr int IDC_MOVE_UP = 1426;
    static constexpr int IDC_MOVE_DOWN = 1425;
    static constexpr int IDC_SEPARATOR = 1066;
    static constexpr int IDC_SKIP = 1423;
    static constexpr int IDC_PREVIEW = 1443;
    static constexpr int IDC_AVAILABLE = 1421;
    static constexpr int IDC_LINKED = 1420;
    // The separator of a new field: carriage return and line feed, in the engine's escapes.
    static inline const QString kNewSeparator = QStringLiteral("\\013\\010");

    TWizMergeLinkPg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    // The linked fields in their order (the linked list's, while the page shows).
    const std::vector<CMultiSource::tagFIELDINFO>& GetFields() const { return fields_; }
    // Finish: the merge-file sources of the linked file fields join the label, and the links take their ids.
    // Until then they stay with the page, so a cancelled wizard leaves the label untouched.
    void AddFileSourcesTo(CQVDLabel* label);
    // The source a field id stands for: a label source, or (a negative id) one of the chosen file's.
    CDataSource* SourceOf(int id) const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    void ShowLabelFields();
    void ChooseFile();
    void Link(int availableRow);
    void MoveLinked(int by);
    void UpdateButtons();
    void ShowSelectedField();
    void UpdatePreview();

    std::vector<CMultiSource::tagFIELDINFO> fields_;
    // One merge-file source per field of the chosen file; field -(i + 1) links fileSources_[i].
    std::vector<std::unique_ptr<CDataSource>> fileSources_;
    // The texts of the linked list, in the order of fields_.
    std::vector<QString> fieldTexts_;
    bool labelFieldsShown_ = false;
    bool showing_ = false;
};
