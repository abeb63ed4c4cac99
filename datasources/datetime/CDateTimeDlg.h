#pragma once
// "Date Time Format": picks the output format of a date and time source from the engine's formats. The
// example shows the picked format at the time "Update date and time" last read the clock. The caller loads
// it from the source and saves it back only when it ends with OK.

#include "framework/ui/dialogs/dialog.h"

#include <QDateTime>
#include <QtGlobal>

class CDateTime;

class CDateTimeDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 173;
    static constexpr int IDC_FORMATS = 1143;
    static constexpr int IDC_UPDATE = 1076;
    static constexpr int IDC_EXAMPLE = 1141;

    explicit CDateTimeDlg(QWidget* parent = nullptr);

    // defaults: the engine's default format instead of the source's own.
    void LoadFrom(const CDateTime* source, bool defaults);
    void SaveTo(CDateTime* source, bool defaults) const;

    quint8 format = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void UpdateExample();

    QDateTime clock_ = QDateTime::currentDateTime();
};
