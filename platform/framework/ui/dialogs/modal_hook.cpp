#include "framework/ui/dialogs/modal_hook.h"

#include <cstdio>

namespace fw {

namespace {
ModalHook* g_modalHook = nullptr;
} // namespace

ModalHook::~ModalHook() = default;

void ModalHook::DialogEnded(const ShownDialog&) {}

std::any ModalHook::AnswerStep(std::string_view, const std::any&) {
    return {};
}

void SetModalHook(ModalHook* hook) {
    g_modalHook = hook;
}

ModalHook* CurrentModalHook() {
    return g_modalHook;
}

bool StrictModals() {
    // Read each time (modal steps are rare), so a test can switch it on for itself.
    return qEnvironmentVariable("QUORVI_STRICT_MODALS") == QLatin1String("1");
}

UnansweredModal::UnansweredModal(const QString& description) : std::runtime_error(description.toStdString()) {}

void FailUnansweredModal(const QString& description) {
    const QString text = QStringLiteral("unanswered modal step (strict mode): ") + description;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    throw UnansweredModal(text);
}

} // namespace fw
