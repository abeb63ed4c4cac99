/*
 * Builds sample labels and the window that shows them. The layout helper runs first, then objects
 * are added to the label one after another; the text and the bar code each come with a data source
 * that holds their string. The window's constructor makes the document, fills it, creates the
 * frame on it and only then shows and updates it. The window owns both the frame and the document,
 * and its destructor deletes them in that order.
 */
#include "LabelWindow.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/doc_template.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QPoint>
#include <QString>

namespace testsupport {

namespace {

// Both the object and its source are moved into the label, so the caller keeps no pointer to
// either.
int AddWithData(CQVDLabel& label, std::unique_ptr<CLabelObj> object, const QString& data) {
    auto source = std::make_unique<CDataSource>();
    source->SetData(data);
    return label.AddObject(std::move(object), std::move(source));
}

} // namespace

void SetOneCellLayout(CQVDLabel& label, QSize size) {
    CLabelLayout layout;
    layout.SetPageSize(size);
    layout.SetMargins(0, 0);
    layout.SetLabelSize(size.width(), size.height());
    layout.SetNumAcrossDown(1, 1);
    // The repeat step equals the label size, which leaves no gap between the cell and the page
    // edge.
    layout.SetRepeatSize(size.width(), size.height());
    label.SetLayout(&layout);
}

void FillSmallLabel(CQuorviID32Doc& doc) {
    CQVDLabel& label = doc.GetLabel();
    SetOneCellLayout(label, QSize(2880, 1440));

    // Places inside the cell have negative y: from (120, -120) to (900, -600) is a box 780 wide
    // and 480 high.
    auto box = std::make_unique<CRectangle>();
    box->SetPosition(120, -120);
    box->SetEndPoint(QPoint(900, -600));
    box->fillPattern = CShape::kSolid;
    box->color = 0x0000FF;
    label.AddObject(std::move(box));

    auto oval = std::make_unique<COval>();
    oval->SetPosition(1000, -120);
    oval->SetEndPoint(QPoint(1500, -600));
    oval->fillPattern = CShape::kSolid;
    oval->color = 0x00C000;
    label.AddObject(std::move(oval));

    auto line = std::make_unique<CLine>();
    // The line runs at half the page height (720 of 1440) and stops 120 short of each side, as
    // 2880 - 2760 = 120.
    line->SetEndPoints(QPoint(120, -720), QPoint(2760, -720));
    label.AddObject(std::move(line));

    auto text = std::make_unique<CText>();
    // Starting from the object's own font keeps the fields that are not set here.
    LogFont font = text->GetFont();
    font.height = -240;
    font.faceName = QStringLiteral("Arial");
    text->SetFont(font);
    text->SetPosition(1600, -150);
    AddWithData(label, std::move(text), QStringLiteral("Label"));

    auto barcode = std::make_unique<CCode128>();
    barcode->SetPosition(150, -800);
    AddWithData(label, std::move(barcode), QStringLiteral("QV123"));
}

LabelWindow::LabelWindow(QSize size, const Fill& fill) {
    template_ = std::make_unique<fw::DocTemplate>(
        129, [] { return new CQuorviID32Doc; }, [] { return new CChildFrame; },
        [](fw::Document* document, QWidget* parent) { return new CQuorviID32View(document, parent); });
    doc_ = new CQuorviID32Doc;
    // An empty std::function tests false, and calling one would throw.
    if (fill) fill(*doc_);
    frame_ = dynamic_cast<CChildFrame*>(template_->CreateNewFrame(doc_));
    // The frame deletes itself when closed; the test closes nothing, so keep it alive here.
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    frame_->resize(size);
    frame_->show();
    // Delivers the events of showing and resizing first, so that the initial update meets a frame
    // that already has its size.
    QApplication::processEvents();
    template_->InitialUpdateFrame(frame_, doc_, false);
    QApplication::processEvents();
}

LabelWindow::~LabelWindow() {
    // The frame goes before the document its view was made on; the template, a member, outlives
    // both.
    delete frame_;
    delete doc_;
}

CQVDLabel& LabelWindow::Label() const {
    return doc_->GetLabel();
}

CQuorviID32View& LabelWindow::View() const {
    return *frame_->GetLabelView();
}

} // namespace testsupport
