#pragma once
// Asks for the value of a data source whose value is typed at print time; the value must have the
// source's prompt format before OK ends the dialog.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/data/CPromptFieldFormat.h"

#include <QString>

class QvdPromptDialog : public fw::Dialog {
    Q_OBJECT
public:
    QvdPromptDialog(const QString& fieldName, const CPromptFieldFormat& format, const QString& suggestion,
                    QWidget* parent = nullptr);

    QString Value() const { return m_value; }

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    QString m_fieldName;
    CPromptFieldFormat m_format;
    QString m_value;
};
