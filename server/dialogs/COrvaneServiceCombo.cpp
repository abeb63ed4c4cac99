/*
 * Fills a drop-down with the server's services in name order and translates between its selection
 * and the service ids.
 */
#include "server/dialogs/COrvaneServiceCombo.h"

#include "server/services/CeCommonT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

void COrvaneServiceCombo::AddSorted(QComboBox& combo, const QString& name, int id) {
    int at = 0;
    // The entries must already be in order. Because of <=, an equal name goes after those present:
    // "beta" added to "Alpha", "Beta" lands at index 2.
    while (at < combo.count() && QString::compare(combo.itemText(at), name, Qt::CaseInsensitive) <= 0)
        ++at;
    combo.insertItem(at, name, id);
}

void COrvaneServiceCombo::Fill(const ServerLogin& login) {
    eCommon::CeCommonT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto reply = service.CppGetServices(login, eCommon::CeCommonT::kTemplateSourceType, true);
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    // Clearing and inserting would otherwise announce selection changes while the list is half
    // filled.
    const QSignalBlocker quiet(this);
    clear();
    for (const eCommon::ServerService& s : reply.services)
        AddSorted(*this, s.name, s.id);
    // Needed because sorted inserts shift the selection: Qt selects "B" when it is added first,
    // and "A" put before it moves the selection to index 1.
    if (count() > 0) setCurrentIndex(0);
}

void COrvaneServiceCombo::SelectServiceId(int serviceId) {
    for (int i = count() - 1; i >= 0; --i) {
        if (itemData(i).toInt() == serviceId) {
            setCurrentIndex(i);
            return;
        }
    }
}

int COrvaneServiceCombo::SelectedServiceId() const {
    return currentIndex() < 0 ? -1 : currentData().toInt();
}
