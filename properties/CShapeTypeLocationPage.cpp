/*
 * Configures the shared CLocationPageBase with a template, caption numbers, page id and window
 * title, adding no behaviour itself.
 */
#include "properties/CShapeTypeLocationPage.h"

namespace {
constexpr int kShapeXUnitsCaption = 1234;
constexpr int kShapeYUnitsCaption = 1235;
} // namespace

CShapeTypeLocationPage::CShapeTypeLocationPage() : CLocationPageBase(IDD, kShapeXUnitsCaption, kShapeYUnitsCaption, false) {
    pageId_ = kPageLocation;
    setWindowTitle(tr("Location"));
}
