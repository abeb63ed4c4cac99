#pragma once
// Fonts for the engine's LogFont descriptions. Text is laid out with the font's pixel size equal to
// its em height in twips, so line breaks and boxes do not depend on the device drawn on; painting
// goes through the painter's transform. Faces that are not installed fall back to a metric-compatible
// family (Arial → Liberation Sans, Times New Roman → Liberation Serif, Courier New → Liberation Mono).

#include <QFont>
#include <QString>

struct LogFont;

class FontResolver {
public:
    // The installed family to use for a face name.
    static QString Family(const QString& face);
    // A font for `lf` whose pixel size is the em height in twips (height > 0, a cell height, is turned
    // into the em height through the font's ascent + descent; 0 is 12 points). Width, when not 0,
    // sets the stretch; letterSpacingTw adds (or, negative, removes) space after every character.
    static QFont FromLogFont(const LogFont& lf, double letterSpacingTw = 0.0);
    // The same font at another em height in twips (rich text sizes).
    static QFont WithEm(QFont font, double emTw);

    static constexpr int kMaxEmTw = 20000;
};
