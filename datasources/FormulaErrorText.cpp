#include "datasources/FormulaErrorText.h"

#include "framework/core/strings.h"

#include <array>

namespace {

// String id per error code; 0 where a code has no message. Codes 9 and 10 take 25 and 24, and 30 is
// not used: the table has always been this way.
constexpr std::array<unsigned, 28> kMessageIds = {
    0,  16, 17, 18, 19, 20, 21, 22, 23, 25, 24, 26, 27, 28,
    29, 31, 32, 33, 0,  0,  39, 40, 41, 42, 43, 44, 48, 72,
};

} // namespace

void GetFormulaErrorText(int code, QString& text) {
    if (code < 1 || code >= int(kMessageIds.size())) return;
    const unsigned id = kMessageIds[size_t(code)];
    if (id != 0) text = fw::Str(id);
}
