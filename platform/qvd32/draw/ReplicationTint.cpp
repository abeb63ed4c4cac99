/*
 * Keeps a per-thread override colour that a scope object sets and its destructor puts back, so
 * nested scopes must end in reverse order. Colours and pictures are converted on request,
 * according to the override active at that moment.
 */
#include "qvd32/draw/ReplicationTint.h"

#include "qvd32/draw/DrawMapping.h"

#include <QImage>

namespace {

thread_local bool t_active = false;
thread_local Colour t_colour = 0;

} // namespace

ReplicationTint::ReplicationTint(Colour colour) : m_hadPrevious(t_active), m_previous(t_colour) {
    t_active = true;
    t_colour = colour;
}

ReplicationTint::~ReplicationTint() {
    t_active = m_hadPrevious;
    t_colour = m_previous;
}

bool ReplicationTint::Active() {
    return t_active;
}

QColor ReplicationTint::Paint(Colour c) {
    if (DrawMapping::IsTransparent(c)) return QColor(Qt::transparent);
    return DrawMapping::ToQColor(t_active ? t_colour : c);
}

QImage ReplicationTint::Tint(const QImage& image) {
    if (!t_active || image.isNull()) return image;
    const QColor tint = DrawMapping::ToQColor(t_colour);
    // ARGB32 stores colours unmultiplied by alpha, so the pixel can be read and written directly
    // as QRgb.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            const double ink = 1.0 - qGray(px) / 255.0; // how dark the pixel is
            // Blends from white to the tint by darkness: grey 51 gives ink 0.8, so a tint channel
            // of 200 becomes 255 - 55 * 0.8 = 211.
            const auto mix = [&](int c) { return int(255 - (255 - c) * ink + 0.5); };
            line[x] = qRgba(mix(tint.red()), mix(tint.green()), mix(tint.blue()), qAlpha(px));
        }
    }
    return out;
}
