#pragma once
// "Serial Number": edits a serial number source's mask, start value, increment and repeat count, and shows
// the first value the mask and start value give while the user types. The caller loads it from the source
// and saves it back only when it ends with OK.

#include "framework/ui/dialogs/dialog.h"

#include <QString>
#include <QtGlobal>

class CSerialNumber;

class CSerialNumberDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 172;
    static constexpr int IDC_MASK = 1066;
    static constexpr int IDC_INCREMENT = 1068;
    static constexpr int IDC_EXAMPLES = 1413;
    static constexpr int IDC_START = 1414;
    static constexpr int IDC_REPEAT = 1416;
    static constexpr int IDC_RESULT = 1494;
    // Longest start value text accepted: 18 characters (a sign counts).
    static constexpr int kMaxStartChars = 18;

    explicit CSerialNumberDlg(QWidget* parent = nullptr);

    // The flag is kept for callers that pass one; it changes nothing.
    void LoadFrom(const CSerialNumber& source, int flag = 0);
    void SaveTo(CSerialNumber& source, int flag = 0) const;

    QString mask;
    qint64 start = 0;
    qint64 increment = 0;
    quint32 repeat = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void FillExamples();
    void UpdateResult();

    bool filling_ = false; // the controls are being filled: their change notices are not the user's
};
