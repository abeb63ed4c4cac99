#pragma once
// The second step of Revise Template: the server's labels that use the template and change with it. It ends
// by itself with IDOK when no label uses the template; a server error is shown and cancels the revise.

#include "framework/ui/dialogs/dialog.h"
#include "server/services/ServerLogin.h"

#include <QTreeWidget>

class CAffectedLabelsList : public QTreeWidget {
public:
    explicit CAffectedLabelsList(QWidget* parent = nullptr);
    // Replaces the rows by the labels using the template. Throws OrvaneWebServices::Exception.
    void Fill(const ServerLogin& login, int templateRecordId);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class CAffectedLabelsDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int { IDD = 120, IDC_LABELS = 1509 };

    CAffectedLabelsDlg(ServerLogin login, int templateRecordId, QWidget* parent = nullptr);

    CAffectedLabelsList& Labels() const { return *labels_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    int templateRecordId_;
    CAffectedLabelsList* labels_ = nullptr;
    ServerLogin login_;
};
