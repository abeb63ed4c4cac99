#pragma once
// "Prompt Options": how a value asked for at print time is checked: whether it may be empty, an optional
// limit on its length and one of the named formats of the prompt field formats file (read anew each time
// the dialog opens). The caller loads it from the data source, runs it and, after OK, stores it with SaveTo.

#include "datasources/prompts/TPromptFieldFormat.h"
#include "framework/ui/dialogs/dialog.h"

#include <optional>

class CDataSource;
class CPromptFieldFormat;

class CPromptOptionsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 274;
    static constexpr int IDC_ALLOW_EMPTY = 1317;
    static constexpr int IDC_LIMIT = 1512;
    static constexpr int IDC_LIMIT_COUNT = 1066;
    static constexpr int IDC_FORMAT = 1522;
    static constexpr int IDC_EXAMPLE = 1075;
    static constexpr int IDC_DESCRIPTION = 1523;

    explicit CPromptOptionsDlg(QWidget* parent = nullptr);

    // Runs the dialog on source's prompt settings and writes them back on OK only; true on OK.
    static bool Edit(CDataSource& source);

    void LoadFrom(const CDataSource* source);
    void SaveTo(CDataSource* source) const;
    // The same on a format itself (the wizard keeps a copy of the source's).
    void LoadFrom(const CPromptFieldFormat& format);
    void SaveTo(CPromptFieldFormat& format) const;

    int allowEmpty = 0;
    unsigned characterLimit = 0; // 0: no limit
    // The format chosen at OK; none for "None".
    std::optional<TPromptFieldFormat> chosenFormat;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnLimitClicked();
    void OnFormatChanged();
    void FillFormats();
    const TPromptFieldFormat* SelectedFormat() const;

    QString storedName_;
    TPromptFieldFormatList formats_;
};
