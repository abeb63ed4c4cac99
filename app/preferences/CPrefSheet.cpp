#include "app/preferences/CPrefSheet.h"

#include "app/preferences/CBarCodePage.h"
#include "app/preferences/CLblDesignPage.h"
#include "app/preferences/CMousePage.h"
#include "app/preferences/COtherPage.h"
#include "app/preferences/CPointerToolPage.h"
#include "app/preferences/CPrintingPage.h"
#include "app/preferences/CRulersGuidesPage.h"
#include "app/preferences/CUserInformationPage.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr unsigned kIdsDefaults = 32798;
constexpr unsigned kIdpResetPreferences = 32807;
} // namespace

CPrefSheet::CPrefSheet(unsigned captionId, QWidget* parent, int firstPage)
    : fw::Dialog(kTemplateId, parent), firstPage_(firstPage) {
    setWindowTitle(fw::Str(captionId));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setUsesScrollButtons(false); // every page's tab in sight, as the sheet is wide enough for them
    layout->addWidget(tabs_);
    labelDesign_ = new CLblDesignPage(this);
    pointerTool_ = new CPointerToolPage(this);
    mouse_ = new CMousePage(this);
    barCode_ = new CBarCodePage(this);
    rulersGuides_ = new CRulersGuidesPage(this);
    printing_ = new CPrintingPage(this);
    general_ = new COtherPage(this);
    userInformation_ = new CUserInformationPage(this);
    pages_ = {labelDesign_, pointerTool_, mouse_, barCode_, rulersGuides_, printing_, general_, userInformation_};
    // A tab takes "&" as its mnemonic marker: "Rulers & Guides" keeps its ampersand.
    for (CPrefPage* page : pages_)
        tabs_->addTab(page, QString(page->windowTitle()).replace(u'&', QStringLiteral("&&")));
    // No Apply button: the record changes only through OK. Defaults sits to the left of OK.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(IDC_DEFAULTS, fw::Str(kIdsDefaults)));
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    layout->addLayout(buttons);
    OnClicked(IDC_DEFAULTS, [this] { OnDefaults(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0) pages_.at(size_t(index))->Activate();
    });
}

CPrefSheet::~CPrefSheet() = default;

void CPrefSheet::LoadPreferences(const TPreferences& preferences) {
    for (CPrefPage* page : pages_)
        page->LoadPreferences(preferences);
}

void CPrefSheet::SavePreferences(TPreferences& preferences) {
    for (CPrefPage* page : pages_)
        page->SavePreferences(preferences);
}

bool CPrefSheet::OnInitDialog() {
    SetActivePage(std::clamp(firstPage_, 0, GetPageCount() - 1));
    return true;
}

int CPrefSheet::GetActiveIndex() const {
    return tabs_->currentIndex();
}

void CPrefSheet::SetActivePage(int index) {
    tabs_->setCurrentIndex(index);
    GetPage(index).Activate(); // also when the index was current already
}

void CPrefSheet::OnOK() {
    // The shown pages' controls go into their members; a refused value keeps the sheet open on its page.
    for (int i = 0; i < GetPageCount(); ++i) {
        CPrefPage& page = GetPage(i);
        if (!page.IsStarted()) continue;
        if (!page.UpdateData(true)) {
            SetActivePage(i);
            return;
        }
    }
    EndDialog(fw::IDOK);
}

void CPrefSheet::OnCancel() {
    for (CPrefPage* page : pages_)
        if (page->IsStarted()) page->OnSheetCancel();
    EndDialog(fw::IDCANCEL);
}

void CPrefSheet::OnDefaults() {
    if (fw::AfxMessageBox(kIdpResetPreferences, fw::MB_YESNO) != fw::IDYES) return;
    // The shown pages' edits are dropped; pages shown later pick the defaults up from their members.
    const TPreferences defaults;
    LoadPreferences(defaults);
    for (CPrefPage* page : pages_)
        if (page->IsStarted()) page->UpdateData(false);
}
