// The label view and its page strip on a crowded multi-page label: 20 pages of 100 objects each (rectangles,
// texts and Code 128 bar codes with constant data). Prints the paint time of the view, of the strip with its
// thumbnails drawn anew and with them kept, and the frame time of a move drag (a mouse move and the view's
// repaint, the strip told as after every paint). Target: a drag frame under 16 ms.
//
//   bench_view_paint [frames]

#include "tests/support/LabelWindow.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/pagestrip/CMultiPageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kPages = 20;
constexpr int kObjectsPerPage = 100;

void AddPageObject(CQVDLabel& label, int n) {
    const int kinds[] = {kKindShape | kShapeRectangle, kKindText, kKindBarCode | kCode128};
    std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(quint16(kinds[n % 3]));
    // A 10 x 10 grid over a 6 x 4 inch page.
    const int x = 100 + (n % 10) * 850;
    const int y = -100 - (n / 10 % 10) * 560;
    object->SetPosition(x, y);
    if (n % 3 == 0) object->SetRect(TwRect{x, y, x + 600, y - 400});
    if (n % 3 == 0) {
        label.AddObject(std::move(object), -1);
        return;
    }
    std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(kSourceConstant);
    source->SetData(QStringLiteral("V%1").arg(n));
    label.AddObject(std::move(object), std::move(source));
}

void FillCrowdedLabel(CQuorviID32Doc& doc) {
    CQVDLabel& label = doc.GetLabel();
    testsupport::SetOneCellLayout(label, QSize(6 * 1440, 4 * 1440));
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) label.AddPage();
        label.SetCurPage(page);
        for (int n = 0; n < kObjectsPerPage; ++n)
            AddPageObject(label, n);
    }
    label.SetCurPage(0);
}

template <class Step> double MillisecondsPer(int count, Step step) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        step(i);
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    testsupport::LabelWindow window(QSize(1100, 800), &FillCrowdedLabel);
    CQuorviID32View& view = window.View();
    CMultiPageView* strip = window.Frame().GetPageStrip();
    if (!strip) {
        std::fprintf(stderr, "the label window has no page strip\n");
        return 1;
    }
    strip->Refresh();
    QApplication::processEvents();

    const double viewPaint = MillisecondsPer(frames, [&](int) { view.grab(); });
    const double stripCold = MillisecondsPer(std::max(frames / 6, 1), [&](int) {
        strip->InvalidateAll();
        strip->viewport()->grab();
    });
    const double stripWarm = MillisecondsPer(frames, [&](int) { strip->viewport()->grab(); });

    // A move drag of the first rectangle (the page's corner is where the label origin maps to).
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    const QPoint corner = view.LabelToClient(QPoint(origin.x, origin.y));
    const QPoint grip = corner + QPoint(TwipsToPixelsX(400), TwipsToPixelsY(300));
    view.grab();
    SendMouse(view, QEvent::MouseMove, grip, Qt::NoButton);
    SendMouse(view, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    const double dragFrame = MillisecondsPer(frames, [&](int i) {
        SendMouse(view, QEvent::MouseMove, grip + QPoint(10 + i % 40, 5 + i % 20), Qt::LeftButton);
        view.repaint();
        QApplication::processEvents();
    });
    SendMouse(view, QEvent::MouseButtonRelease, grip + QPoint(20, 10), Qt::NoButton);
    QApplication::processEvents();

    std::printf("%d pages x %d objects (%zu on the page shown), view %dx%d, strip %dx%d\n", kPages, kObjectsPerPage,
                window.Label().GetAllLabelObjsOnCurPage().size(), view.width(), view.height(),
                strip->viewport()->width(), strip->viewport()->height());
    std::printf("view paint:                %8.2f ms\n", viewPaint);
    std::printf("strip paint, thumbnails new:%7.2f ms\n", stripCold);
    std::printf("strip paint, thumbnails kept:%6.2f ms\n", stripWarm);
    std::printf("move-drag frame:           %8.2f ms (target < 16)\n", dragFrame);
    std::printf("thumbnails drawn in all:   %8d\n", strip->Thumbnails().DrawCount());
    return 0;
}
