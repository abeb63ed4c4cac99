/*
 * Fills the reason into a fixed message text and passes the result to the message box together
 * with that text's id.
 */
#include "datasources/database/DatabaseErrorMessage.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"

namespace {
constexpr unsigned kIdsDatabaseError = 91612;
} // namespace

void ShowDatabaseError(const QString& reason) {
    if (reason.isEmpty()) return;
    fw::AfxMessageBox(fw::Msg{kIdsDatabaseError, fw::FormatMessage(kIdsDatabaseError, {reason})},
                      fw::MB_OK | fw::MB_ICONERROR);
}
