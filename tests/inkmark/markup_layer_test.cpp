// The markup layer of a window: pen strokes fed as mouse events land where the world transform puts
// them, the file data round-trips and refuses damage, and every undoable action is taken back.

#include "inkmark/Inkmark.h"
#include "inkmark/MarkupFile.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Pen, user, comment editor and tool are set without naming a window, so they are shared and would
// carry over from test to test. SetUp gives them known values and TearDown clears the editor and
// the tool. The window is new for each test, since GoogleTest builds a fresh fixture every time.
class MarkupLayer : public ::testing::Test {
protected:
    void SetUp() override {
        Inkmark::SetPenColor(QColor(0, 0, 255));
        Inkmark::SetPenWidth(4);
        Inkmark::SetCurUser("Ana Roth", "AR");
        // Stands in for the dialog. The text shows which way it was called: an empty one is a new
        // comment and becomes "first note", an existing one gets " edited" added.
        Inkmark::SetCommentEditor([](QWidget*, QString& text) {
            text = text.isEmpty() ? QStringLiteral("first note") : text + QStringLiteral(" edited");
            return true;
        });
    }
    void TearDown() override {
        Inkmark::SetCommentEditor(nullptr);
        Inkmark::SetCurTool(Inkmark::kNoTool);
    }

    int Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Qt lists the buttons held after the event, so a release of the only button comes with
        // none.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, Qt::LeftButton, buttons, modifiers);
        return Inkmark::HandleMessage(window.get(), &event);
    }
    // A pen stroke from a to b in window pixels; returns the action of the release.
    int Stroke(QPointF a, QPointF b) {
        // The pen stays selected afterwards, so a test that goes on with comments or the pointer
        // has to set its tool after the stroke.
        Inkmark::SetCurTool(Inkmark::kPenTool);
        Mouse(QEvent::MouseButtonPress, a);
        Mouse(QEvent::MouseMove, (a + b) / 2);
        return Mouse(QEvent::MouseButtonRelease, b);
    }
    QByteArray Data() {
        QByteArray data;
        EXPECT_TRUE(Inkmark::GetFileData(window.get(), data));
        return data;
    }
    std::vector<Inkmark::MarkupItem> Items() {
        std::vector<Inkmark::MarkupItem> items;
        // The items are read back from the saved data, so tests see what would reach a file and
        // not the layer's inner state.
        EXPECT_TRUE(Inkmark::MarkupFile::Read(Data(), items));
        return items;
    }
    QImage Render(const QTransform& transform) {
        // The transform stays set on the window after the picture is drawn and also applies to
        // mouse events that follow.
        Inkmark::SetWorldTransform(window.get(), transform);
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Inkmark::Draw(window.get(), painter);
        return image;
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

bool IsPen(QRgb pixel) {
    // The limits leave room for slight blending with the background; white fails because its red
    // and green are 255.
    return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

TEST_F(MarkupLayer, StrokesLandWhereTheWorldTransformPutsThem) {
    // Drawn at zoom 2 with the page's corner at (30, 10): layer points (10, 20) to (50, 20).
    Inkmark::SetWorldTransform(window.get(), QTransform(2, 0, 0, 2, 30, 10));
    ASSERT_EQ(Stroke({50, 50}, {130, 50}), Inkmark::kAdded);
    const std::vector<Inkmark::MarkupItem> items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].points.front(), QPointF(10, 20));
    EXPECT_EQ(items[0].points.back(), QPointF(50, 20));
    // The width is kept in layer units as it was set; the zoom of 2 does not halve it.
    EXPECT_EQ(items[0].width, 4.0f);

    struct Case {
        qreal zoom;
        QPointF origin;
    };
    // The stroke is drawn at zooms and origins other than the one it was made with. At zoom 3 and
    // origin (-20, 5) the layer point (30, 20) is found at pixel (70, 65).
    for (const Case& c : {Case{1.0, {0, 0}}, Case{2.0, {30, 10}}, Case{3.0, {-20, 5}}}) {
        const QImage image = Render(QTransform(c.zoom, 0, 0, c.zoom, c.origin.x(), c.origin.y()));
        const auto at = [&](qreal x, qreal y) {
            return image.pixel(QPointF(c.origin + QPointF(x, y) * c.zoom).toPoint());
        };
        EXPECT_TRUE(IsPen(at(30, 20))) << "zoom " << c.zoom;  // on the stroke
        EXPECT_TRUE(IsPen(at(30, 21))) << "zoom " << c.zoom;  // inside its width of 4
        EXPECT_FALSE(IsPen(at(30, 25))) << "zoom " << c.zoom; // beyond it
        EXPECT_FALSE(IsPen(at(60, 20))) << "zoom " << c.zoom; // past its end
    }
}

TEST_F(MarkupLayer, FileDataRoundTripsIntoAnotherWindow) {
    // The alpha of 128 checks that transparency is saved along with the colour.
    Inkmark::SetPenColor(QColor(10, 200, 30, 128));
    Inkmark::SetPenWidth(7);
    Stroke({5, 5}, {25, 45});
    Inkmark::SetCurTool(Inkmark::kCommentTool);
    ASSERT_EQ(Mouse(QEvent::MouseButtonPress, {100, 60}), Inkmark::kAdded);
    const QByteArray data = Data();
    ASSERT_FALSE(data.isEmpty());

    QWidget other;
    EXPECT_FALSE(Inkmark::HasMarkup(&other));
    ASSERT_TRUE(Inkmark::SetFileData(&other, data));
    EXPECT_TRUE(Inkmark::HasMarkup(&other));
    QByteArray again;
    ASSERT_TRUE(Inkmark::GetFileData(&other, again));
    // Equal bytes mean that ids and order survive as well, not just the values compared below.
    EXPECT_EQ(again, data);
    const std::vector<Inkmark::MarkupItem> items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].colour, QColor(10, 200, 30, 128).rgba());
    EXPECT_EQ(items[0].width, 7.0f);
    EXPECT_EQ(items[1].kind, Inkmark::MarkupItem::kComment);
    EXPECT_EQ(items[1].author, "Ana Roth");
    EXPECT_EQ(items[1].initials, "AR");
    EXPECT_EQ(items[1].text, "first note");

    // No markup is no data, and no data gives an empty layer.
    ASSERT_TRUE(Inkmark::SetFileData(&other, QByteArray()));
    EXPECT_FALSE(Inkmark::HasMarkup(&other));
    ASSERT_TRUE(Inkmark::GetFileData(&other, again));
    EXPECT_TRUE(again.isEmpty());
}

// The documented layout, byte by byte, for one stroke of two points and one comment.
QByteArray HandWritten() {
    // The constructor stops at the terminating zero and leaves it out, so the magic takes four
    // bytes.
    QByteArray b("QVMK");
    const auto u16 = [&](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    // Shifting out the lowest byte first gives little-endian data whatever the byte order of the
    // machine.
    const auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto f32 = [&](float f) {
        quint32 bits;
        // Copies the bit pattern of the float; a cast would convert the value instead.
        std::memcpy(&bits, &f, 4);
        u32(bits);
    };
    const auto str = [&](const char* s) {
        // The length counts UTF-8 bytes and not characters: the last string below has two
        // characters and a length of 3.
        u32(quint32(std::strlen(s)));
        b.append(s);
    };
    u16(1), u16(0), u32(2);
    // The header takes 12 bytes, so this item has its kind at offset 12, id at 13, colour at 17,
    // width at 21, point count at 25 and points from 29 to 44. The comment starts at 45.
    b.append(char(1)), u32(1), u32(0xFF0000FFu), f32(2.0f), u32(2), f32(1), f32(2), f32(3.5f), f32(-4);
    b.append(char(2)), u32(2), u32(0xFFFF0000u), f32(1.0f), f32(10), f32(20), str("N"), str("I"), str("t\xc3\xa9");
    return b;
}

TEST(MarkupFile, WritesTheDocumentedLayout) {
    std::vector<Inkmark::MarkupItem> items;
    ASSERT_TRUE(Inkmark::MarkupFile::Read(HandWritten(), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].points, (std::vector<QPointF>{{1, 2}, {3.5, -4}}));
    EXPECT_EQ(items[1].text, QString::fromUtf8("t\xc3\xa9"));
    EXPECT_EQ(Inkmark::MarkupFile::Write(items), HandWritten());
}

TEST(MarkupFile, DamagedDataIsRefusedAndLeavesTheLayerEmpty) {
    const QByteArray good = HandWritten();
    const auto patched = [&](int offset, QByteArray bytes) {
        QByteArray d = good;
        // Replaces as many bytes as it inserts, so the data keeps its length and only the field at
        // the offset is damaged.
        d.replace(offset, bytes.size(), bytes);
        return d;
    };
    // The length is given because the bytes begin with zeros, which would end a plain C string at
    // once.
    const QByteArray nan("\x00\x00\xc0\x7f", 4);
    struct Case {
        const char* name;
        QByteArray data;
    };
    // The offsets follow the layout in HandWritten and have to change with it. In the second item,
    // the id is at 46 and the length of the first string at 66; writing 1 at 46 repeats the id of
    // the stroke.
    const Case cases[] = {
        {"wrong magic", patched(0, "QVMX")},
        {"newer version", patched(4, QByteArray("\x02\x00", 2))},
        {"huge item count", patched(8, QByteArray("\xff\xff\xff\x7f", 4))},
        {"unknown kind", patched(12, QByteArray("\x09", 1))},
        {"huge point count", patched(25, QByteArray("\xff\xff\xff\xff", 4))},
        {"no points", patched(25, QByteArray("\x00\x00\x00\x00", 4))},
        {"coordinate not a number", patched(29, nan)},
        {"zero width", patched(21, QByteArray(4, '\0'))},
        {"duplicate id", patched(46, QByteArray("\x01\x00\x00\x00", 4))},
        {"string longer than the data", patched(66, QByteArray("\x00\x00\x00\x10", 4))},
        {"trailing byte", good + QByteArray(1, '\0')},
    };
    QWidget window;
    for (const Case& c : cases) {
        std::vector<Inkmark::MarkupItem> items;
        EXPECT_FALSE(Inkmark::MarkupFile::Read(c.data, items)) << c.name;
        EXPECT_TRUE(items.empty()) << c.name;
        // Good data goes in first, so the empty layer afterwards proves that a refused load also
        // drops the markup that was there.
        ASSERT_TRUE(Inkmark::SetFileData(&window, good));
        EXPECT_FALSE(Inkmark::SetFileData(&window, c.data)) << c.name;
        EXPECT_FALSE(Inkmark::HasMarkup(&window)) << c.name;
    }
    // Cuts the data at every length short of the whole. Zero is left out because empty data is
    // valid and means an empty layer.
    for (qsizetype n = 1; n < good.size(); ++n) {
        std::vector<Inkmark::MarkupItem> items;
        EXPECT_FALSE(Inkmark::MarkupFile::Read(good.left(n), items)) << "length " << n;
    }
}

TEST_F(MarkupLayer, UndoTakesBackEachActionNewestFirst) {
    Inkmark::SetWorldTransform(window.get(), QTransform());
    // A snapshot is taken around each action; the undo loop at the end compares against them in
    // reverse.
    const QByteArray empty = Data();
    Stroke({10, 10}, {50, 10});
    const QByteArray oneStroke = Data();
    Inkmark::SetCurTool(Inkmark::kCommentTool);
    Mouse(QEvent::MouseButtonPress, {100, 100});
    const QByteArray withComment = Data();

    Inkmark::SetCurTool(Inkmark::kPointerTool);
    EXPECT_EQ(Mouse(QEvent::MouseButtonPress, {30, 10}), Inkmark::kSelected);
    Mouse(QEvent::MouseMove, {35, 30});
    EXPECT_EQ(Mouse(QEvent::MouseButtonRelease, {40, 40}), Inkmark::kMoved);
    // The move is the way from press to release, (40 - 30, 40 - 10) = (10, 30), which takes the
    // first point from (10, 10) to (20, 40). The stop at (35, 30) in between does not add to it.
    EXPECT_EQ(Items()[0].points.front(), QPointF(20, 40));
    const QByteArray moved = Data();

    EXPECT_EQ(Mouse(QEvent::MouseButtonDblClick, {110, 110}), Inkmark::kCommentEdited);
    EXPECT_EQ(Items()[1].text, "first note edited");
    const QByteArray edited = Data();

    Inkmark::SelectAllMarkups(window.get(), true);
    EXPECT_TRUE(Inkmark::MarkupSelected(window.get()));
    EXPECT_TRUE(Inkmark::DeleteSelMarkup(window.get()));
    EXPECT_FALSE(Inkmark::HasMarkup(window.get()));
    // With nothing selected there is nothing to delete, and the failed call must not add a step to
    // the history.
    EXPECT_FALSE(Inkmark::DeleteSelMarkup(window.get()));

    // A page switch saves and reloads the markup in between: the history still finds its items.
    const QByteArray saved = Data();
    Inkmark::SetFileData(window.get(), QByteArray());
    Inkmark::SetFileData(window.get(), saved);

    // Five actions changed the markup, so there are five steps: delete, edit, move, comment,
    // stroke. Selecting is not one of them, and a sixth Undo finds nothing.
    for (const QByteArray& expected : {edited, moved, withComment, oneStroke, empty}) {
        ASSERT_TRUE(Inkmark::Undo(window.get()));
        EXPECT_EQ(Data(), expected);
    }
    EXPECT_FALSE(Inkmark::Undo(window.get()));
}

TEST_F(MarkupLayer, PointerClicksSelectDeselectOrLeaveTheEventToTheWindow) {
    Stroke({10, 10}, {50, 10});
    Inkmark::SetCurTool(Inkmark::kPointerTool);
    struct Step {
        QPointF at;
        Qt::KeyboardModifiers modifiers;
        int action;
        bool selectedAfter;
    };
    // The steps build on each other's selection: the same click on empty ground is left to the
    // window at first but reported as a deselection once the stroke is selected. The last step
    // still returns kSelected although it takes the stroke out of the selection.
    const Step steps[] = {
        {{120, 120}, Qt::NoModifier, Inkmark::kNotTaken, false}, // nothing there, nothing selected
        {{30, 11}, Qt::NoModifier, Inkmark::kSelected, true},
        {{120, 120}, Qt::NoModifier, Inkmark::kDeselected, false},
        {{30, 9}, Qt::ShiftModifier, Inkmark::kSelected, true},
        {{30, 9}, Qt::ShiftModifier, Inkmark::kSelected, false}, // Shift toggles
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Mouse(QEvent::MouseButtonPress, s.at, s.modifiers), s.action) << s.at.x() << "," << s.at.y();
        // Ends the click where it began, so the next step does not start in the middle of a drag.
        Mouse(QEvent::MouseButtonRelease, s.at);
        EXPECT_EQ(Inkmark::MarkupSelected(window.get()), s.selectedAfter);
    }
    Inkmark::SetCurTool(Inkmark::kNoTool);
    EXPECT_EQ(Mouse(QEvent::MouseButtonPress, {30, 10}), Inkmark::kNotTaken);
    Inkmark::SetCurTool(Inkmark::kPointerTool);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 10), QPointF(30, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The same press would select the stroke, but with false as the last argument it is left to
    // the window.
    EXPECT_EQ(Inkmark::HandleMessage(window.get(), &press, false), Inkmark::kNotTaken);
}

TEST_F(MarkupLayer, PenColourAndWidthApplyToNewStrokesOnly) {
    Stroke({10, 10}, {50, 10});
    Inkmark::SetPenColor(QColor(0, 128, 0));
    Inkmark::SetPenWidth(0); // at least one pixel
    EXPECT_EQ(Inkmark::GetPenWidth(), 1);
    Stroke({10, 30}, {50, 30});
    const std::vector<Inkmark::MarkupItem> items = Items();
    ASSERT_EQ(items.size(), 2u);
    // Each stroke keeps the colour and width that were set when it was drawn, so the first one is
    // untouched by the later change.
    EXPECT_EQ(items[0].colour, QColor(0, 0, 255).rgba());
    EXPECT_EQ(items[0].width, 4.0f);
    EXPECT_EQ(items[1].colour, QColor(0, 128, 0).rgba());
    EXPECT_EQ(items[1].width, 1.0f);
    EXPECT_EQ(Inkmark::GetPenColor(), QColor(0, 128, 0));
}

} // namespace
