// A print run lays objects out for its labels' data and its printer; afterwards the screen must see the
// layout it had before: the same boxes, and the same pixels as a label that never printed.

#include "RunTestSupport.h"

#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CRichText.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPrinterDpi = 600;

struct Ids {
    int text = 0, serialText = 0, barcode = 0, rich = 0;
};

// One label with a text, a text bound to a serial number whose printed values grow wider than its
// screen value, a bar code whose density is given in printer dots, and a rich text.
Ids Build(CQVDLabel& label) {
    SetGrid(label, 2, 1);
    label.SetScreenPos({0, 0});
    Ids ids;
    auto text = SmallText();
    text->SetWordWrapDisabled(true);
    ids.text = label.AddObject(std::move(text), Constant(QStringLiteral("Screen text")));
    auto serialText = SmallText();
    serialText->SetPosition(288, -720);
    serialText->SetWordWrapDisabled(true);
    ids.serialText = label.AddObject(std::move(serialText), Serial(9));
    auto bc = std::make_unique<CCode128>();
    bc->SetPosition(288, -1152);
    bc->densityFormat = CBarCode::kDotsPerNarrow;
    bc->density = 2.0;
    bc->height = 720;
    ids.barcode = label.AddObject(std::move(bc), Constant(QStringLiteral("CODE 128")));
    auto rich = std::make_unique<CRichText>();
    rich->SetBoundingBox(TwRect{2880, -288, 5472, -1440});
    ids.rich = label.AddObject(std::move(rich), Constant(QStringLiteral("Rich text")));
    return ids;
}

RefDevice Screen(QImage& image) {
    RefDevice ref;
    ref.dev = &image;
    ref.dpiX = ref.dpiY = kScreenDpi;
    return ref;
}

QImage DrawOnScreen(CQVDLabel& label) {
    QImage image(2 * kLabelW * kScreenDpi / 1440, kLabelH * kScreenDpi / 1440, QImage::Format_RGB32);
    const int dpm = int(kScreenDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    label.Draw(p, Screen(image), 1.0f);
    p.end();
    return image;
}

std::vector<TwRect> Boxes(const CQVDLabel& label, const Ids& ids) {
    std::vector<TwRect> out;
    for (int id : {ids.text, ids.serialText, ids.barcode, ids.rich})
        out.push_back(label.GetObject(id)->GetBoundingBox());
    return out;
}

bool Same(const std::vector<TwRect>& a, const std::vector<TwRect>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

// Prints every page of a run of `quantity` labels on a 600-dpi page image.
void Print(CQVDLabel& label, int quantity, bool success) {
    QImage page(2 * kLabelW * kPrinterDpi / 1440, kLabelH * kPrinterDpi / 1440, QImage::Format_RGB32);
    const int dpm = int(kPrinterDpi / 0.0254 + 0.5);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    RefDevice printer = Printer(kPrinterDpi);
    printer.dev = &page;
    auto run = label.BeginRun(Options(quantity), nullptr, printer);
    while (run->NextPage()) {
        page.fill(Qt::white);
        QPainter p(&page);
        run->DrawPage(p, printer);
    }
    run->Finish(success);
}

TEST(PrintLayoutRestore, ScreenAfterAPrintRunMatchesALabelThatNeverPrinted) {
    CQVDLabel neverPrinted;
    const Ids a = Build(neverPrinted);
    const QImage expected = DrawOnScreen(neverPrinted);
    const std::vector<TwRect> expectedBoxes = Boxes(neverPrinted, a);

    CQVDLabel printed;
    const Ids b = Build(printed);
    DrawOnScreen(printed);
    ASSERT_TRUE(Same(Boxes(printed, b), expectedBoxes));
    Print(printed, 6, false);
    // Measuring before the next screen draw already sees the screen's layout.
    EXPECT_TRUE(Same(Boxes(printed, b), expectedBoxes));
    const QImage after = DrawOnScreen(printed);
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(Same(Boxes(printed, b), expectedBoxes));
}

TEST(PrintLayoutRestore, AFailedOrAbandonedRunLeavesTheLayoutToo) {
    CQVDLabel neverPrinted;
    const Ids a = Build(neverPrinted);
    DrawOnScreen(neverPrinted);
    const std::vector<TwRect> expectedBoxes = Boxes(neverPrinted, a);
    CQVDLabel printed;
    const Ids b = Build(printed);
    DrawOnScreen(printed);
    {
        QImage page(600, 300, QImage::Format_RGB32);
        RefDevice printer = Printer(kPrinterDpi);
        auto run = printed.BeginRun(Options(4), nullptr, printer);
        ASSERT_TRUE(run->NextPage());
        QPainter p(&page);
        run->DrawPage(p, printer);
        // The run is dropped unfinished.
    }
    EXPECT_TRUE(Same(Boxes(printed, b), expectedBoxes));
}

} // namespace
