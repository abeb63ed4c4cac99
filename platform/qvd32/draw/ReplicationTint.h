#pragma once
// While a replicated copy is drawn every colour of the object is replaced by the label's replication
// colour: pens, brushes and text, and pictures are tinted. The override lasts for the scope of one
// ReplicationTint; objects ask it for every colour they paint with.

#include "qvd32/QvdTypes.h"

#include <QColor>

class QImage;

class ReplicationTint {
public:
    explicit ReplicationTint(Colour colour);
    ~ReplicationTint();
    ReplicationTint(const ReplicationTint&) = delete;
    ReplicationTint& operator=(const ReplicationTint&) = delete;

    static bool Active();
    // The colour to paint with for `c` (transparent stays transparent).
    static QColor Paint(Colour c);
    // The picture in the replication colour (dark pixels take the colour, light ones stay light; alpha
    // kept); the picture itself when no override is active.
    static QImage Tint(const QImage& image);

private:
    bool m_hadPrevious;
    Colour m_previous;
};
