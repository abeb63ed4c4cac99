#pragma once
// Help > System Information...: free memory, the size of the document's file, the operating system, the
// default printer and the versions of the libraries the program runs on. The view sets its document
// first; the main frame shows it with none.

#include "framework/ui/dialogs/dialog.h"

namespace fw {
class Document;
}

class CSysInfoDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 138;
    static constexpr int IDC_FREE_MEMORY = 1027;
    static constexpr int IDC_FILE_SIZE = 1028;
    static constexpr int IDC_SYSTEM_VERSION = 1029;
    static constexpr int IDC_PRINTER = 1030;
    static constexpr int IDC_DRIVER = 1031;
    static constexpr int IDC_DRIVER_VERSION = 1032;
    static constexpr int IDC_SPEC_VERSION = 1033;
    // A QTreeWidget of three columns: library, product version, file version.
    static constexpr int IDC_LIBRARIES = 1034;

    explicit CSysInfoDlg(QWidget* parent = nullptr);

    // The document whose file is measured; may be null.
    void SetDocument(fw::Document* document) { document_ = document; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    fw::Document* document_ = nullptr;
};
