#pragma once
// The Data page of bar codes: where the data comes from (constant, serial number, date and time, ...),
// the constant text, the preamble and postamble, the print-time flags and the symbology. A change of kind
// replaces the first bar code's data source in the label at once (Cancel puts the first one back); a change
// of symbology replaces the bar codes by bar codes of the new symbology. OK checks that the data can be
// encoded and, when it cannot, asks through CBCDataErrorDlg whether to correct it or keep it.

#include "properties/CPropInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDataSource;

class CDataPropPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 106;
    static constexpr int IDC_DATA_TYPE_LABEL = 1137;
    static constexpr int IDC_DATA_TYPE = 1030;
    static constexpr int IDC_DATA_TYPE_OPTIONS = 1138;
    static constexpr int IDC_VALUE_LABEL = 1136;
    static constexpr int IDC_VALUE = 1001;
    static constexpr int IDC_HINT = 1143;
    static constexpr int IDC_CHECK_SPELLING = 1498;
    static constexpr int IDC_DROP_DB_DATA = 1076;
    static constexpr int IDC_PROMPT = 1139;
    static constexpr int IDC_PROMPT_OPTIONS = 1077;
    static constexpr int IDC_SPELL_AT_PRINT = 1501;
    static constexpr int IDC_UPDATE_ON_OPEN = 1005;
    static constexpr int IDC_PREAMBLE_LABEL = 61449;
    static constexpr int IDC_PREAMBLE = 1205;
    static constexpr int IDC_POSTAMBLE_LABEL = 61450;
    static constexpr int IDC_POSTAMBLE = 1128;
    static constexpr int IDC_SYMBOLOGY_LABEL = 1544;
    static constexpr int IDC_SYMBOLOGY = 1149;

    explicit CDataPropPage(bool annotationMode = false);
    ~CDataPropPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    // From the sheet: the OK was the Wizard button's, whose wizard checks the data itself.
    void SetSkipDataCheck(uint8_t skip) { skipDataCheck_ = skip; }

    void OnOK() override;
    void OnCancel() override;

    // The fields, as the page holds them (markers for mixed values).
    int32_t updateOnFileOpen = -1;
    int32_t promptAtPrint = 0;
    int32_t spellCheckAtPrint = 0;
    QString preamble;
    QString postamble;
    QString value;
    uint8_t symbology = 0xFF;
    int kind = 1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnDataTypeChanged();
    void OnDataTypeOptions();
    void OnSymbologyChanged();
    void OnPromptAtPrintTime();
    void OnPromptOptions();
    // "Drop DB Data...": a cell of a database record becomes the constant text.
    void OnDropDBData();
    void OnCheckSpelling();
    void UpdateDataHint();
    // Enables the controls that depend on the kind.
    void EnableForKind(bool initial);
    CDataSource* FirstSource() const;
    // Frees the first source kept for Cancel once an OK has kept the change.
    void DropKeptSource();

    bool annotationMode_;
    bool severalObjects_ = false;
    bool toDefaults_ = false;
    uint8_t skipDataCheck_ = 0;
    std::unique_ptr<CDataSource> keptSource_;
};
