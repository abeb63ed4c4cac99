#include "properties/CShapeTypeLocationPage.h"

namespace {
constexpr int kXUnitsCaption = 1234;
constexpr int kYUnitsCaption = 1235;
} // namespace

CShapeTypeLocationPage::CShapeTypeLocationPage() : CLocationPageBase(IDD, kXUnitsCaption, kYUnitsCaption, false) {
    pageId_ = kPageLocation;
    setWindowTitle(tr("Location"));
}
