/*
 * A dialog tied to one folder when it is built; its user runs it and then reads the outcome from
 * the two public strings.
 */
#pragma once
// Picks a template (.ovt) inside one template folder, with its description and a preview.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/label/CQVDLabel.h"

#include <QString>

class CTemplatePreview;
class QListWidget;

class CWelcomeTemplateDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 304;
    enum : int { IDC_DESCRIPTION = 1066, IDC_TEMPLATES = 1176, IDC_PREVIEW = 1205 };

    CWelcomeTemplateDlg(const QString& folder, QWidget* parent = nullptr);
    ~CWelcomeTemplateDlg() override;

    QString chosenPath;
    QString description;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnSelChange();

    QString folder_;
    // Null from construction, as is preview_, so code that can run before the controls exist must
    // not follow either pointer.
    QListWidget* list_ = nullptr;
    CTemplatePreview* preview_ = nullptr;
    CQVDLabel label_;
};
