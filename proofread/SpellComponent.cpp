/*
 * Connects event sinks to the spelling component and passes its events on to them. Advise files a
 * sink under a cookie, and the Fire methods call the sinks in cookie order. The sinks are not
 * owned, so each must be unadvised before it is destroyed.
 */
#include "proofread/SpellComponent.h"

#include <vector>

void SpellComponentEvents::OnBadWord(SpellComponent*, const QString&, QVariant*) {}

void SpellComponentEvents::OnWordAddedToIgnore(SpellComponent*, const QString&, bool) {}

SpellComponent::~SpellComponent() = default;

uint32_t SpellComponent::Advise(SpellComponentEvents* sink) {
    if (!sink) return 0;
    const uint32_t cookie = nextCookie_++;
    // After the highest value the counter wraps to 0, which is the answer for a null sink and must
    // not be given out.
    if (nextCookie_ == 0) nextCookie_ = 1;
    sinks_[cookie] = sink;
    return cookie;
}

void SpellComponent::Unadvise(uint32_t cookie) {
    sinks_.erase(cookie);
}

namespace {

// Walks a copy of the cookies and looks each one up again, so a sink may advise or unadvise during
// the call without breaking the iteration. If sink 1 removes sink 2, sink 3 is still called; a
// sink added meanwhile waits for the next event.
template <class F> void ForEachSink(const std::map<uint32_t, SpellComponentEvents*>& sinks, F call) {
    std::vector<uint32_t> cookies;
    for (const auto& entry : sinks)
        cookies.push_back(entry.first);
    for (uint32_t cookie : cookies) {
        auto it = sinks.find(cookie);
        if (it != sinks.end()) call(it->second);
    }
}

} // namespace

void SpellComponent::FireBadWord(const QString& word, QVariant* action) {
    ForEachSink(sinks_, [&](SpellComponentEvents* sink) { sink->OnBadWord(this, word, action); });
}

void SpellComponent::FireWordAddedToIgnore(const QString& word, bool temporary) {
    ForEachSink(sinks_, [&](SpellComponentEvents* sink) { sink->OnWordAddedToIgnore(this, word, temporary); });
}
