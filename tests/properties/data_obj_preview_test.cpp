// The data-object preview: its background, a bar code drawn centred at its own size or scaled to the
// window's height with the preview's own data, and a text stretched over the window in its own rotation.

#include "tests/support/LabelFixture.h"

#include "properties/data/CDataObjPreview.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

namespace {

using testsupport::AddData;

QImage Paint(CDataObjPreview& preview) {
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    preview.render(&image);
    return image;
}

// The bounding rectangle of the pixels darker than mid grey.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(DataObjPreview, EmptyIsWhiteAndDisabledIsButtonFace) {
    CDataObjPreview preview;
    preview.resize(120, 60);
    EXPECT_EQ(Paint(preview).pixel(60, 30), qRgb(255, 255, 255));
    preview.setEnabled(false);
    const QColor face = preview.palette().color(QPalette::Disabled, QPalette::Button);
    EXPECT_EQ(Paint(preview).pixel(5, 5), face.rgb());
}

TEST(DataObjPreview, ABarCodeIsCentredAtItsSizeOrScaledToTheWindowsHeight) {
    CQVDLabel label;
    auto* code = static_cast<CBarCode*>(AddData(label, testsupport::BarCode(kCode128), "ABC", 0, 0));
    code->printHR = 0;
    code->SetBarHeight(360); // a quarter inch: 24 pixels
    CDataObjPreview preview;
    preview.SetObject(code, &label);
    ASSERT_NE(preview.GetObject(), nullptr);
    EXPECT_NE(preview.GetObject(), code);
    preview.GetDataSource()->SetData(QStringLiteral("ABC"));

    preview.resize(400, 100);
    QRect ink = InkBox(Paint(preview));
    EXPECT_EQ(preview.GetLastScale(), 1.0f);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.height(), 24, 1);
    EXPECT_NEAR(ink.center().x(), 200, 2);
    EXPECT_NEAR(ink.center().y(), 50, 2);

    preview.resize(400, 20);
    ink = InkBox(Paint(preview));
    EXPECT_NEAR(preview.GetLastScale(), 0.85f * 20 / 24, 0.02);
    EXPECT_NEAR(ink.height(), 17, 1);
    EXPECT_NEAR(ink.center().y(), 10, 1);
    // The object in the label is never moved by painting.
    EXPECT_EQ(code->GetPosition(), QPoint(0, 0));
}

TEST(DataObjPreview, ATextStartsAtTheWindowsCornerAndKeepsItsAngle) {
    CQVDLabel label;
    CLabelObj* text = AddData(label, kKindText, "Hi", 5000, -3000);
    CDataObjPreview preview;
    preview.SetObject(text, &label);
    preview.GetDataSource()->SetData(QStringLiteral("WWWW"));
    preview.resize(300, 80);
    const QRect ink = InkBox(Paint(preview));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 10);
    EXPECT_LT(ink.top(), 20);
    // Painting turns the duplicate upright to place it and puts its angle back.
    text->SetRotation(30.0f);
    preview.SetObject(text, &label);
    Paint(preview);
    EXPECT_EQ(preview.GetObject()->GetRotation(), 30.0f);
    EXPECT_EQ(text->GetPosition(), QPoint(5000, -3000));
    // A preview whose source was never filled draws no text.
    CDataObjPreview unfilled;
    unfilled.SetObject(text, &label);
    unfilled.resize(300, 80);
    EXPECT_TRUE(InkBox(Paint(unfilled)).isEmpty());
}

} // namespace
