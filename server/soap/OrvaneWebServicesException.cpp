/*
 * Turns an error code into message text and, on request, a message box. The code selects a string
 * id, and the id decides which inserts fill the text.
 */
#include "server/soap/OrvaneWebServicesException.h"

#include "framework/ui/dialogs/message_box.h"

namespace OrvaneWebServices {

namespace {

struct CodeMessage {
    int code;
    unsigned stringId;
};

// Searched from the top for an exact match: 110 gives string 374, while -1 is not listed and gets
// the general string.
constexpr CodeMessage kServerCodeMessages[] = {
    {110, 374}, {120, 375}, {405, 391}, {407, 376}, {409, 377},   {410, 378},   {420, 379},   {450, 380},
    {455, 381}, {457, 394}, {480, 393}, {485, 382}, {660, 61456}, {661, 61451}, {663, 61455},
};

constexpr unsigned kIdsServerAccessFailed = 383; // formatted with the code

} // namespace

unsigned Exception::MessageIdFor(int errorCode) {
    for (const CodeMessage& entry : kServerCodeMessages)
        if (entry.code == errorCode) return entry.stringId;
    return kIdsServerAccessFailed;
}

QString Exception::GetErrorMessage(bool show) const {
    const unsigned id = MessageIdFor(errorCode_);
    // The general string takes the code itself: 999 gives string 383 with "999". Listed codes take
    // the two stored inserts.
    const QString text = id == kIdsServerAccessFailed ? fw::FormatMessage(id, {QString::number(errorCode_)})
                                                      : fw::FormatMessage(id, {firstInsert_, secondInsert_});
    if (show && !text.isEmpty())
        fw::AfxMessageBox(fw::Msg{id, text},
                          fw::MB_OK | (IsCheckInOutError() ? fw::MB_ICONINFORMATION : fw::MB_ICONERROR));
    return text;
}

} // namespace OrvaneWebServices
