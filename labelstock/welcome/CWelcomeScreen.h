#pragma once
// The welcome screen: recent documents to open, a blank label or a stock from the layout library to start a
// new label on, and folders of templates. It opens nothing itself: it ends with what the user chose and
// leaves the path or the stock for the caller.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <map>
#include <memory>

class CAnnotationLayout;
class QListWidget;

class CWelcomeScreen : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 290;
    enum : int {
        IDC_TEMPLATE_FOLDERS = 1176,
        IDC_VERSION = 1182,
        IDC_RECENT = 1323,
        IDC_NEW_LABEL = 1324,
        IDC_DO_NOT_SHOW = 1327,
    };
    // How the screen ended (besides IDCANCEL).
    enum : int { kFromTemplate = 3, kNewDocument = 4, kOpenDocument = 5 };

    // showAtStart: the preference that shows the screen at start-up.
    explicit CWelcomeScreen(bool showAtStart, QWidget* parent = nullptr);
    ~CWelcomeScreen() override;

    // The document or template chosen.
    QString chosenPath;
    // The stock for a new label; null for a blank label. The caller takes it over.
    std::unique_ptr<CAnnotationLayout> chosenLayout;
    int doNotShow = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void FillRecentList();
    void FillNewLabelList();
    void FillTemplateList();
    void OnRecentDoubleClick();
    void OnNewLabelDoubleClick();
    void OnTemplateDoubleClick();

    QString installFolder_;
    QListWidget* recent_ = nullptr;
    QListWidget* newLabel_ = nullptr;
    QListWidget* templates_ = nullptr;
    // Library title -> its file.
    std::map<QString, QString> brandFiles_;
};
