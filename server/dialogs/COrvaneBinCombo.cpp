/*
 * Fills a drop-down with the server's bins, keeping the entries it already has. Fill asks the
 * server, puts each new name in its sorted place with COrvaneServiceCombo::AddSorted and then
 * picks an entry. Signals are blocked meanwhile, so an owner has to read the selection itself
 * afterwards.
 */
#include "server/dialogs/COrvaneBinCombo.h"

#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

void COrvaneBinCombo::Fill(const ServerLogin& login) {
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    // Every dialog asks for the revisable bins; the server offers no other list to this program.
    const auto reply = service.GetTemplateRevisableBins(login, ServerClientIdentity::Current());
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    const QSignalBlocker quiet(this);
    for (const TemplateWebService::TemplateBin& bin : reply.bins) {
        // Each added bin takes part in the next comparison, so repeats within one reply are
        // dropped too: "Main" followed by "MAIN" keeps the first with its id.
        bool known = false;
        for (int i = 0; i < count() && !known; ++i)
            known = QString::compare(itemText(i), bin.name, Qt::CaseInsensitive) == 0;
        if (!known) COrvaneServiceCombo::AddSorted(*this, bin.name, bin.id);
    }
    if (count() > 6)
        setCurrentIndex(6);
    else if (count() > 0)
        setCurrentIndex(0);
}
