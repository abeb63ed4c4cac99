/*
 * Puts client rectangles and object bounding boxes into one drawing-twips frame, so that a test
 * can compare where the mouse drew with where the object landed, and writes the small picture file
 * that the picture tests load.
 */
#include "CreateFixture.h"

#include "app/helpers/Units.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"

#include <QImage>

namespace createtest {

QRect CreateTest::ClientRectToTwips(const CQuorviID32View& view, QRect client) {
    SetScreenMappingDC();
    QPoint a = client.topLeft();
    // Width and height are added by hand because QRect::bottomRight() falls one pixel short of the
    // edge.
    QPoint b(client.x() + client.width(), client.y() + client.height());
    view.ClientToLabel(a);
    view.ClientToLabel(b);
    return QRect(QPoint(PixelsToTwipsX(a.x()), PixelsToTwipsY(a.y())),
                 QPoint(PixelsToTwipsX(b.x()), PixelsToTwipsY(b.y())));
}

QRect CreateTest::DrawingBox(const CQVDLabel& label, const CLabelObj& object) {
    TwRect box = object.GetBoundingBox();
    label.GetLayout().GetObjScrCoord(object.GetLabel(), box);
    return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
}

void CreateTest::WritePicture(Qt::GlobalColor colour) {
    ASSERT_TRUE(files.isValid());
    picture = files.filePath(QStringLiteral("dot.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(picture));
}

} // namespace createtest
