/*
 * Has the window's markup layer undo one action on the recorded page, visiting that page first
 * when the label shows another.
 */
#include "view/undo/TUndoMarkupOp.h"

#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"

#include <QByteArray>

namespace {

void SaveMarkup(QWidget* window, CQVDLabel& label) {
    QByteArray data;
    if (Inkmark::GetFileData(window, data)) label.SetMarkupData(data);
}

void LoadMarkup(QWidget* window, const CQVDLabel& label) {
    Inkmark::SetFileData(window, label.GetMarkupData());
}

} // namespace

TUndoMarkupOp::TUndoMarkupOp(QWidget* window, const QString& description, int page)
    : TUndoOp(description), window_(window), page_(page) {}

void TUndoMarkupOp::Undo(CQVDLabel& label) {
    if (!window_) return;
    const bool switchPage = label.GetCurPage() != page_;
    int former = label.GetCurPage();
    if (switchPage) {
        // Store the window's markup while its own page is still current; the load after the switch
        // replaces what the window holds.
        SaveMarkup(window_, label);
        former = label.SetCurPage(page_);
        LoadMarkup(window_, label);
    }
    Inkmark::Undo(window_);
    // The undone state has to reach the label before the page changes back.
    if (switchPage) {
        SaveMarkup(window_, label);
        label.SetCurPage(former);
        LoadMarkup(window_, label);
    }
}
