#pragma once
// The program services the creation code asks for (the preferences and the current tool, kept by the
// fixture in place of the main frame), and the creation tests' own measures of the view and the label.

#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <Qt>

class CLabelObj;
class CQVDLabel;

namespace createtest {

class CreateTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        // These tests edit new objects on the property sheet; the data-object wizards have tests of their own.
        prefs.enableWizards = 0;
        ServicesTest::SetUp();
    }

    // The rectangle in drawing twips (y up) that the view makes of a client rectangle.
    static QRect ClientRectToTwips(const CQuorviID32View& view, QRect client);
    // The object's bounding box in drawing twips, through its label cell.
    static QRect DrawingBox(const CQVDLabel& label, const CLabelObj& object);

    // Writes an 8 x 8 picture of one colour into the test's own folder, as `picture`.
    void WritePicture(Qt::GlobalColor colour);

    QTemporaryDir files;
    QString picture;
};

} // namespace createtest
