#pragma once
// The Data page of the text sheet: where a text's data comes from, its constant text, the print-time flags,
// the word-wrap width and whether word wrap is off. A change of kind replaces the first text's data source in
// the label at once; the source the sheet opened with is kept until the page goes, so that a Cancel (also
// after an OK that a later page refused) puts it back. Everything else reaches the texts only at OK.

#include "properties/CPropInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDataSource;

class CTextDataPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1550;
    static constexpr int IDC_VALUE = 1001;
    static constexpr int IDC_UPDATE_ON_OPEN = 1005;
    static constexpr int IDC_DISABLE_WORD_WRAP = 1006;
    static constexpr int IDC_WRAP_WIDTH = 1008;
    static constexpr int IDC_DATA_TYPE = 1030;
    static constexpr int IDC_DROP_DB_DATA = 1076;
    static constexpr int IDC_PROMPT_OPTIONS = 1077;
    static constexpr int IDC_VALUE_LABEL = 1136;
    static constexpr int IDC_DATA_TYPE_LABEL = 1137;
    static constexpr int IDC_DATA_TYPE_OPTIONS = 1138;
    static constexpr int IDC_PROMPT = 1139;
    static constexpr int IDC_HINT = 1143;
    static constexpr int IDC_UNITS = 1229;
    static constexpr int IDC_CHECK_SPELLING = 1498;
    static constexpr int IDC_SPELL_AT_PRINT = 1501;
    static constexpr int IDC_WIDTH_LABEL = 61451;

    explicit CTextDataPage(bool annotationMode = false);
    ~CTextDataPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    void OnOK() override;
    void OnCancel() override;

    // The fields, as the page holds them (markers for mixed values).
    float wrapWidth;
    QString value;
    int32_t promptAtPrint = 0;
    int32_t updateOnFileOpen = 0;
    int32_t wordWrapDisabled = 0;
    int32_t spellCheckAtPrint = 0;
    int kind = 1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnDataTypeChanged();
    void OnDataTypeOptions();
    // "Prompt Options..." is there for a value asked at print time.
    void OnPromptAtPrint();
    void OnPromptOptions();
    // "Drop DB Data...": a cell of a database record becomes the constant text.
    void OnDropDbData();
    void OnCheckSpelling();
    void OnDisableWordWrap();
    void EnableForKind(bool initial);
    CDataSource* FirstSource() const;
    static int DocumentUnits();

    bool annotationMode_;
    bool severalObjects_ = false;
    bool toDefaults_ = false;
    std::unique_ptr<CDataSource> keptSource_;
};
