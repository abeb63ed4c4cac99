#pragma once
// The list of the server's templates: one row per template in the server's order (item data = template
// record id), six columns of equal width, one row selected at a time.

#include "server/services/ServerLogin.h"

#include <QTreeWidget>

class CTemplateList : public QTreeWidget {
public:
    enum Column { kName, kCheckedOut, kFileName, kDescription, kPostedBy, kStatus, kColumnCount };

    explicit CTemplateList(QWidget* parent = nullptr);

    // Replaces the rows by the server's list for the service, bin and filter condition. On a server error
    // the rows stay and OrvaneWebServices::Exception is thrown.
    void Fill(int serviceId, int binId, const ServerLogin& login, const QString& filter);
    // -1 when no row is selected.
    int GetSelectedTemplateId() const;
    // The column's text of the selected row; text is unchanged without a selection.
    void GetSelectedItemText(int column, QString& text) const;
    void SelectRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
