#pragma once
// The Name and Location page of bar codes, texts, rich texts and pictures: the field name of the object's
// data, its position (keeping its label cell), layer, print flag and replication.

#include "properties/CLocationPageBase.h"

#include <QString>

class CNamePropPage : public CLocationPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 166;
    static constexpr int IDC_FIELD_NAME = 1016;

    CNamePropPage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    // From the sheet: another page chose a field name.
    void SetFieldName(const QString& name);
    // From the sheet: reload X and Y from these objects (duplicates placed where the objects will stand).
    void ReloadPosition(const std::vector<CLabelObj*>& objects);
    // From the sheet: X and Y become this text object's origin.
    void TakeOrigin(const CLabelObj& text);

    QString fieldName;
    bool fieldNameEditable = false;

protected:
    void CreateFieldNameControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void CheckFieldName();
    bool checkingName_ = false;
};
