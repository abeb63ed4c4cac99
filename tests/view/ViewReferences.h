#pragma once
// The reference images of the view tests, and how near an image is to one.

#include <QImage>
#include <QRegion>
#include <QString>

namespace viewtest {

// The reference images beside the tests; QUORVI_UPDATE_VIEW_REFERENCES=1 rewrites them.
QString ReferencePath(const QString& name);
bool UpdatingReferences();
// Pixels outside `ignored` whose channels differ by more than `tolerance` from the same pixel of the other image.
int CountDifferentPixels(const QImage& a, const QImage& b, int tolerance, const QRegion& ignored = QRegion());

} // namespace viewtest
