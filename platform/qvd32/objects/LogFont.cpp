/*
 * Moves a font description to or from an archive through one field list, whose order is the stored
 * format in both directions.
 */
#include "qvd32/objects/LogFont.h"

#include "qvd32/objects/ObjectStream.h"

void LogFont::Serialize(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, height);
    Xfer(ar, width);
    Xfer(ar, escapement);
    Xfer(ar, orientation);
    XferClamped(ar, weight, 0, 1000);
    Xfer(ar, italic);
    Xfer(ar, underline);
    Xfer(ar, strikeOut);
    Xfer(ar, charSet);
    Xfer(ar, outPrecision);
    Xfer(ar, clipPrecision);
    Xfer(ar, quality);
    Xfer(ar, pitchAndFamily);
    // Storing cuts a copy, so a longer name in memory stays whole.
    if (ar.IsStoring() && faceName.size() > kMaxFaceLength) {
        QString cut = faceName.left(kMaxFaceLength);
        Xfer(ar, cut);
    } else {
        Xfer(ar, faceName);
    }
    if (ar.IsLoading() && faceName.size() > kMaxFaceLength) faceName.truncate(kMaxFaceLength);
}
