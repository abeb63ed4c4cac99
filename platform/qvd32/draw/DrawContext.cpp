/*
 * Holds a per-thread pointer to the tab stops in force; scopes save and restore it, so nested ones
 * must end in reverse order.
 */
#include "qvd32/draw/DrawContext.h"

#include "qvd32/label/CTextTabs.h"

#include <algorithm>
#include <cmath>

namespace {
thread_local const CTextTabs* t_tabs = nullptr;
}

DrawContext::DrawContext(const CTextTabs* tabs) : m_previous(t_tabs) {
    t_tabs = tabs;
}

DrawContext::~DrawContext() {
    t_tabs = m_previous;
}

double DrawContext::NextTabStop(double x) {
    x = std::clamp(x, -1e9, 1e9);
    if (t_tabs) return t_tabs->NextTabStop(int(std::floor(x)));
    constexpr int kWidth = CTextTabs::kDefaultTabWidth;
    // Strictly after x: a pen already on a stop moves to the next one.
    return (std::floor(x / kWidth) + 1) * kWidth;
}
