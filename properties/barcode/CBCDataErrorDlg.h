#pragma once
// Tells the user that a bar code cannot encode its data: the data, what is wrong with it and which
// characters the symbology takes. "Correct" (IDOK) goes back to the data; "Ignore" (IDCANCEL) keeps it.
// Used by the bar-code Data page, the bar-code wizard and the update of file constants.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CBarCode;

class CBCDataErrorDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 208;
    static constexpr int IDC_DATA = 1154;
    static constexpr int IDC_MESSAGE = 1153;
    static constexpr int IDC_HINT = 1152;
    // The data check's texts: the message is this id plus the error code, the hint this id plus the hint code.
    static constexpr unsigned kFirstErrorText = 57471;
    static constexpr unsigned kFirstHintText = 57480;

    CBCDataErrorDlg(const QString& data, const QString& message, const QString& hint, int errorCode,
                    QWidget* parent = nullptr);
    // The dialog for a failed CBarCode::CheckData with its two codes.
    static CBCDataErrorDlg* FromCheck(const QString& data, int errorCode, int hintCode, QWidget* parent = nullptr);

    const QString& GetData() const { return data_; }
    const QString& GetMessage() const { return message_; }
    const QString& GetHint() const { return hint_; }
    int GetErrorCode() const { return errorCode_; }

    // Runs barCode's data check on text; when it fails, shows the dialog. True when the data may be kept
    // (the check passed, or the user chose "Ignore"); false when the user chose "Correct".
    static bool CheckAndAsk(const CBarCode& barCode, const QString& text, QWidget* parent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    QString data_;
    QString message_;
    QString hint_;
    int errorCode_;
};
