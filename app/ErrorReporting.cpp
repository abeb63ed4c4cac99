/*
 * Raises errors as exceptions and turns caught ones into message boxes. ReportError wraps its code
 * in a TException and passes it to ReportException, so both follow the same path.
 */
#include "app/ErrorReporting.h"

#include "framework/core/abort.h"
#include "framework/core/exceptions.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"

#include <new>

namespace {
constexpr uint32_t kInvalidBarCodeData = 13;
}

void ThrowException(uint32_t code, bool fatal, bool shown) {
    // The bar code exception takes no arguments, so fatal and shown have no effect for this code.
    if (code == kInvalidBarCodeData) throw TBarCodeDataException();
    throw TException(code, fatal, shown);
}

void ReportException(const TException& error) {
    if (!error.shown) {
        QString text;
        try {
            text = fw::LoadString(error.code).value_or(QString());
        } catch (const fw::Exception& failure) {
            failure.ReportError();
            fw::Abort();
        } catch (const std::bad_alloc&) {
            fw::Exception().ReportError();
            fw::Abort();
        }
        fw::AfxMessageBox(fw::Msg{error.code, text}, fw::MB_OK | fw::MB_ICONHAND);
    }
    // Tested apart from shown, so a fatal error already shown still ends the program.
    if (error.fatal) fw::Abort();
}

void ReportError(uint32_t code, bool fatal) {
    ReportException(TException(code, fatal, false));
}
