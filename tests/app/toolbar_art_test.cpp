// The toolbar images the program draws: one distinct, visible image per command of each bar, cut from the
// strip the way the action registry cuts it, and on the Standard bar's buttons once the program runs.

#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "app/frame/MainFrameBars.h"
#include "app/frame/ToolbarArt.h"
#include "framework/ui/commands/actions.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QToolBar>

namespace {

constexpr QRgb kStripTransparent = 0xFFC0C0C0;

std::vector<int> Commands(const fw::ToolbarSpec& bar) {
    std::vector<int> ids;
    for (int id : bar.ids)
        if (id != 0) ids.push_back(id);
    return ids;
}

QImage Cell(const QImage& strip, const QSize& button, int index) {
    return strip.copy(index * button.width(), 0, button.width(), button.height());
}

// Pixels that show something: opaque enough and not the grey the registry cuts away.
int VisiblePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128 && pixel != kStripTransparent) ++count;
        }
    return count;
}

TEST(ToolbarArtTest, EveryCommandOfEveryBarGetsAVisibleImageOfItsOwn) {
    // QUORVI_TOOLBAR_ART names a folder (outside the repository) for the strips, four times enlarged.
    const QString saveTo = qEnvironmentVariable("QUORVI_TOOLBAR_ART");
    for (const fw::ToolbarSpec& bar : MainToolbars()) {
        SCOPED_TRACE(bar.barId);
        const std::vector<int> ids = Commands(bar);
        const QImage strip = PaintToolbarStrip(bar).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(strip.height(), bar.button.height());
        ASSERT_EQ(strip.width(), bar.button.width() * static_cast<int>(ids.size()));
        if (!saveTo.isEmpty())
            strip.scaled(strip.size() * 4).save(QDir(saveTo).filePath(QStringLiteral("bar%1.png").arg(bar.barId)));
        QSet<QByteArray> seen;
        for (size_t i = 0; i < ids.size(); ++i) {
            const QImage cell = Cell(strip, bar.button, static_cast<int>(i));
            EXPECT_GT(VisiblePixels(cell), 10) << ids[i];
            EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0) << ids[i]; // the corners stay transparent
            const QByteArray bytes(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes());
            EXPECT_FALSE(seen.contains(bytes)) << ids[i] << " looks like another button of its bar";
            seen.insert(bytes);
        }
    }
}

TEST(ToolbarArtTest, AnUnknownCommandGetsANeutralImageAndSeparatorsTakeNoRoom) {
    fw::ToolbarSpec bar;
    bar.button = QSize(16, 15);
    bar.ids = {1, 0, 2, 0, 131};
    const QImage strip = PaintToolbarStrip(bar).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(strip.width(), 3 * 16);
    EXPECT_GT(VisiblePixels(Cell(strip, bar.button, 0)), 10);
    EXPECT_EQ(Cell(strip, bar.button, 0), Cell(strip, bar.button, 1));
    EXPECT_NE(Cell(strip, bar.button, 1), Cell(strip, bar.button, 2));
}

class ToolbarArtProgramTest : public testsupport::ProgramTest {};

TEST_F(ToolbarArtProgramTest, TheStandardBarsButtonsShowImagesAndTheBarFitsOnAWideScreen) {
    ASSERT_TRUE(StartProgram());
    CMainFrame& frame = *CMainFrame::Instance();
    fw::ActionRegistry& actions = frame.GetActions();
    for (int id : Commands(MainToolbars().front())) {
        const QAction* action = actions.Find(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->icon().isNull()) << id;
        // The registry's cut keeps what the strip leaves transparent transparent.
        const QImage image = action->icon().pixmap(QSize(18, 17)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_GT(VisiblePixels(image), 10) << id;
    }
    // With text captions the Standard bar was wider than a 1600-pixel screen and hid its tools.
    const auto* standard = frame.findChild<QToolBar*>(QStringLiteral("Bar%1").arg(MainToolbars().front().barId));
    ASSERT_NE(standard, nullptr);
    EXPECT_LT(standard->sizeHint().width(), 1600);
    const QString saveTo = qEnvironmentVariable("QUORVI_TOOLBAR_ART");
    if (!saveTo.isEmpty()) {
        frame.resize(1600, 400);
        frame.grab().save(QDir(saveTo).filePath(QStringLiteral("window.png")));
    }
}

} // namespace
