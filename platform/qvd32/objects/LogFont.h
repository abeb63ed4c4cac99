#pragma once
// The font description stored with texts and bar codes' human-readable text. Heights and widths are
// twips: height < 0 is the character (em) height, > 0 the cell height; width 0 is the natural width.

#include <QString>
#include <QtGlobal>

namespace fw {
class Archive;
}

struct LogFont {
    static constexpr int kMaxFaceLength = 31;

    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    QString faceName;

    // Fields in declaration order; the face name is cut to 31 characters.
    void Serialize(fw::Archive& ar);
    friend bool operator==(const LogFont&, const LogFont&) = default;
};
