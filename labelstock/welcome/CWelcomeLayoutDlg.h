#pragma once
// Picks a layout inside one layout library file, with its page size, label size, labels per page and a preview.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <memory>

class CAnnotationLayout;
class CLabelPreview;
class QListWidget;

class CWelcomeLayoutDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 303;
    enum : int {
        IDC_LAYOUTS = 1324,
        IDC_PREVIEW = 1205,
        IDC_PAGE_SIZE = 1341,
        IDC_LABEL_SIZE = 1342,
        IDC_PER_PAGE = 1343
    };

    CWelcomeLayoutDlg(const QString& libraryPath, QWidget* parent = nullptr);
    ~CWelcomeLayoutDlg() override;

    const CAnnotationLayout* CurrentLayout() const { return layout_.get(); }
    // The layout chosen; the dialog gives it up.
    std::unique_ptr<CAnnotationLayout> TakeLayout();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void OnSelChange();

    QString libraryPath_;
    QListWidget* list_ = nullptr;
    CLabelPreview* preview_ = nullptr;
    std::unique_ptr<CAnnotationLayout> layout_;
};
