#pragma once
// The Data page of the picture sheet: where a picture takes its image from (the kind of its data source) and,
// for a constant source, the picture file, chosen with "Locate ...". A change of kind replaces the first
// picture's data source in the label at once and keeps the source the sheet opened with for Cancel; a located
// file reaches the picture only at OK, and only when it is a picture the program can read.

#include "properties/CPropInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class CDataSource;

class CImageDataPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1559;
    static constexpr int IDC_VALUE = 1001;
    static constexpr int IDC_UPDATE_ON_OPEN = 1005;
    static constexpr int IDC_DATA_TYPE = 1030;
    static constexpr int IDC_DROP_DB_DATA = 1076;
    static constexpr int IDC_PROMPT_OPTIONS = 1077;
    static constexpr int IDC_VALUE_LABEL = 1136;
    static constexpr int IDC_DATA_TYPE_LABEL = 1137;
    static constexpr int IDC_DATA_TYPE_OPTIONS = 1138;
    static constexpr int IDC_PROMPT = 1139;
    static constexpr int IDC_LOCATE = 1140;

    explicit CImageDataPage(bool annotationMode = false);
    ~CImageDataPage() override;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    void OnOK() override;
    void OnCancel() override;

    // The fields, as the page holds them.
    bool located = false;
    QString value; // for a constant source, the picture file's path
    int32_t promptAtPrint = 0;
    int32_t updateOnFileOpen = 0;
    int kind = 1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnDataTypeChanged();
    void OnLocate();
    void OnDataTypeOptions();
    void EnableForKind();
    CDataSource* FirstSource() const;
    // True when the path names a picture the first picture can draw; otherwise the user is told.
    bool CheckPictureReadable(const QString& path) const;

    bool annotationMode_;
    bool severalObjects_ = false;
    bool toDefaults_ = false;
    std::unique_ptr<CDataSource> keptSource_;
};
