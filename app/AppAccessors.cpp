/*
 * Reaches the main frame's objects through one borrowed table of callbacks, held in a static
 * pointer. Each lookup goes through Service, which treats a missing table and an unset callback
 * alike, and then calls the callback afresh, so no answer is cached here. Functions that work on a
 * document ask for the current one first; without it they do nothing or answer null or 0.
 */
#include "app/AppAccessors.h"

#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

const AppServices* g_services = nullptr;

// The member when the services are installed and the member is set, else null.
template <class Member> const Member* Service(Member AppServices::*member) {
    if (!g_services || !(g_services->*member)) return nullptr;
    return &(g_services->*member);
}

template <class T> T* Ask(std::function<T*()> AppServices::*member) {
    const auto* f = Service(member);
    return f ? (*f)() : nullptr;
}

} // namespace

void InstallAppServices(const AppServices* services) {
    g_services = services;
}

TPreferences* GetPreferences() {
    return Ask(&AppServices::preferences);
}
const TPreferences& CurrentPreferences() {
    if (const TPreferences* prefs = GetPreferences()) return *prefs;
    // Built on the first call that finds no preferences and kept until the program ends, so the
    // returned reference stays valid.
    static const TPreferences defaults;
    return defaults;
}
TClipboard* GetClipboard() {
    return Ask(&AppServices::clipboard);
}
TComponents* GetComponents() {
    return Ask(&AppServices::components);
}
TToolbox* GetToolbox() {
    return Ask(&AppServices::toolbox);
}
IProofreader* GetSpellingChecker() {
    return Ask(&AppServices::spellingChecker);
}
CQuorviID32Doc* GetCurrentDocument() {
    return Ask(&AppServices::currentDocument);
}

int GetCurrentTool() {
    const auto* f = Service(&AppServices::currentTool);
    return f ? (*f)() : 0;
}

int SetCurrentTool(int toolId) {
    const auto* f = Service(&AppServices::setCurrentTool);
    // Without a setter nothing changes, so the current tool is also the former one.
    return f ? (*f)(toolId) : GetCurrentTool();
}

int GetMaxObjectExtent() {
    CQuorviID32Doc* doc = GetCurrentDocument();
    const auto* pageSize = Service(&AppServices::labelPageSize);
    if (!doc || !pageSize) return 0;
    const fw::Size size = (*pageSize)(*doc);
    // Widened before multiplying: a side of 1,000,000,000 gives 3,000,000,000, which the clamp
    // cuts to INT_MAX. A negative size ends as 0.
    const int64_t extent = 3 * int64_t(std::max(size.cx, size.cy));
    return int(std::clamp<int64_t>(extent, 0, INT_MAX));
}

TDataSources* GetDocumentDataSources() {
    CQuorviID32Doc* doc = GetCurrentDocument();
    const auto* f = Service(&AppServices::dataSources);
    return doc && f ? (*f)(*doc) : nullptr;
}

void RecordUndoRotation(TUndoOp* op) {
    CQuorviID32Doc* doc = GetCurrentDocument();
    const auto* f = Service(&AppServices::storeUndoRotation);
    if (op && doc && f) (*f)(*op, *doc);
}

void SetScreenMappingDC() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        SetMappingDC(96, 96); // no display at all: the usual screen resolution
        return;
    }
    SetMappingDC(RoundToInt(screen->logicalDotsPerInchX()), RoundToInt(screen->logicalDotsPerInchY()));
}
