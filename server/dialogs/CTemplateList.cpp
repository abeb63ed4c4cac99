/*
 * Shows the server's templates in a tree widget used as a flat table and hands back what the user
 * picked. Fill asks the template service for the records and keeps each record's id behind its
 * row; GetSelectedTemplateId later reads that id from the selection, so callers need no list of
 * their own.
 */
#include "server/dialogs/CTemplateList.h"

#include "framework/core/strings.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

#include <QHeaderView>

namespace {

// In the order of the Column enum: a column added there needs its title at the same place here and
// its text at the same place in Fill.
constexpr unsigned kTemplateListColumnTitles[] = {362, 389, 363, 364, 365, 384};
constexpr unsigned kIdsCheckedOutYes = 390;

} // namespace

CTemplateList::CTemplateList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(kColumnCount);
    QStringList titles;
    for (unsigned id : kTemplateListColumnTitles)
        titles << fw::Str(id);
    setHeaderLabels(titles);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(true);
}

void CTemplateList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // Whole-number division can leave up to five pixels over, which the stretched last section
    // takes: a viewport of 605 gives five columns of 100 and a last one of 105.
    const int width = viewport()->width() / kColumnCount;
    for (int c = 0; c < kColumnCount - 1; ++c)
        setColumnWidth(c, width);
}

void CTemplateList::Fill(int serviceId, int binId, const ServerLogin& login, const QString& filter) {
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto reply = service.GetTemplateList(login, serviceId, binId, filter,
                                               TemplateWebService::CTemplateWebServiceT::kMaxTemplateRecords,
                                               ServerClientIdentity::Current());
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    // Comes after the request and its code check, so that a failed request does not empty the
    // list.
    clear();
    for (const TemplateWebService::TemplateRecord& t : reply.templates) {
        auto* row = new QTreeWidgetItem(this, {t.templateName, t.isCheckedOut ? fw::Str(kIdsCheckedOutYes) : QString(),
                                               t.templateFileName, t.templateDescription, t.postedBy, t.status});
        row->setData(0, Qt::UserRole, t.templateRecordId);
    }
}

int CTemplateList::GetSelectedTemplateId() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->data(0, Qt::UserRole).toInt();
}

void CTemplateList::GetSelectedItemText(int column, QString& text) const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (!selected.isEmpty()) text = selected.front()->text(column);
}

void CTemplateList::SelectRow(int row) {
    // topLevelItem gives null for a row outside the list, so SelectRow(0) on an empty list does
    // nothing.
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}
